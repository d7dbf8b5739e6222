// SPDX-License-Identifier: MIT
// Run under qt6ct with a dark scheme (see CMakeLists.txt): what the platform theme gives reaches
// the buttons and lists, and nothing else of the window changes colour.
#include "WindowFixture.h"

#include <QPalette>
#include <QSettings>

namespace {

using namespace testing_support;

// The scheme qt6ct is set to, role by role in QPalette's order, as qt6ct writes it.
QStringList schemeColours()
{
    const QString config =
        qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/qt6ct/qt6ct.conf");
    const QString scheme = QSettings(config, QSettings::IniFormat)
                               .value(QStringLiteral("Appearance/color_scheme_path"))
                               .toString();
    return QSettings(scheme, QSettings::IniFormat)
        .value(QStringLiteral("ColorScheme/active_colors"))
        .toStringList();
}

class PlatformThemeTest : public WindowTest {};

TEST_F(PlatformThemeTest, ItsButtonAndListColoursReachTheWindow)
{
    if (qEnvironmentVariable("QT_QPA_PLATFORMTHEME") != QLatin1String("qt6ct")) {
        GTEST_SKIP() << "runs under qt6ct, as the window_under_qt6ct test";
    }
    const QStringList scheme = schemeColours();
    ASSERT_GT(scheme.size(), static_cast<int>(QPalette::Highlight));
    const auto colour = [&scheme](QPalette::ColorRole role) {
        return QColor::fromString(scheme.at(static_cast<int>(role)).trimmed());
    };
    writeDeck("a.vuv", "A", {{"a", "b"}});
    start();
    openChooser();
    struct Role {
        const char* name;
        QWidget* control;
        QPalette::ColorRole role;
    };
    const Role roles[] = {
        {"button face", form->Button1, QPalette::Button},
        {"button caption", form->Button3, QPalette::ButtonText},
        {"list base", form->FileListBox1, QPalette::Base},
        {"list text", form->DirectoryListBox1, QPalette::Text},
        {"list selection", form->FileListBox1, QPalette::Highlight},
    };
    for (const Role& r : roles) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.control->palette().color(QPalette::Active, r.role), colour(r.role));
    }
    // The scheme is dark; the form and its panels keep their own colours.
    EXPECT_LT(colour(QPalette::Button).lightness(), 128);
    const QImage window = form->grab().toImage();
    EXPECT_EQ(window.pixelColor(4, 300), QColor(148, 63, 0)) << "the form's strips";
    EXPECT_EQ(window.pixelColor(14, 70), QColor(122, 49, 0)) << "inside a panel";
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(148, 63, 0));
}

} // namespace
