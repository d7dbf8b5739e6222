// SPDX-License-Identifier: MIT
#include "WindowFixture.h"

namespace testing_support {
namespace {

// Only the first exact match is used. The rectangle is in the viewport's coordinates, so callers
// click on the viewport rather than the list. A missing entry records a non-fatal failure and
// returns an empty rectangle.
QRect entryRect(QListWidget* list, const QString& name)
{
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    if (found.isEmpty()) {
        ADD_FAILURE() << "no entry " << name.toStdString();
        return {};
    }
    return list->visualItemRect(found.front());
}

} // namespace

WindowTest::WindowTest()
{
    // Each error box is recorded instead of shown. Titles and texts are pushed together, so
    // errorTitles[i] belongs with errors[i].
    controls::TApplication::SetErrorBoxHook([this](const QString& title, const QString& text) {
        errorTitles.push_back(title);
        errors.push_back(text);
    });
}

WindowTest::~WindowTest()
{
    // Clearing the hook stops any later error box from writing into this fixture's vectors once it
    // is destroyed.
    controls::TApplication::SetErrorBoxHook({});
}

void WindowTest::start(const std::filesystem::path& folder)
{
    const std::filesystem::path where = folder.empty() ? dir.path() : folder;
    form = std::make_unique<window::TForm1>(QString::fromStdString(where.string()));
    form->show();
    // Clicks and grabs need an exposed window. A failure here ends start only, not the test that
    // called it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
}

void WindowTest::clickFile(const QString& name)
{
    QTest::mouseClick(form->FileListBox1->viewport(), Qt::LeftButton, {},
                      entryRect(form->FileListBox1, name).center());
}

void WindowTest::doubleClickFolder(const QString& name)
{
    QTest::mouseDClick(form->DirectoryListBox1->viewport(), Qt::LeftButton, {},
                       entryRect(form->DirectoryListBox1, name).center());
}

QStringList WindowTest::entries(const QListWidget* list) const
{
    QStringList names;
    // Entries are returned in row order.
    for (int i = 0; i < list->count(); ++i) {
        names.append(list->item(i)->text());
    }
    return names;
}

std::filesystem::path WindowTest::writeDeck(const std::filesystem::path& relative,
                                            const std::string& name, const std::vector<Card>& cards)
{
    // CardFile builds the file's contents; the path is relative to the temporary tree.
    return dir.WriteFile(relative, CardFile(name, cards));
}

} // namespace testing_support
