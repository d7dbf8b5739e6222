// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include "Pictures.h"
#include "accessibility/AccessibleFactory.h"
#include "accessibility/Announcer.h"
#include "deck/CardFileReader.h"
#include "deck/TrainingRun.h"

namespace window {
namespace {

// DejaVu Sans stands in for both Verdana and MS Sans Serif.
const QString kFontFamily = QStringLiteral("DejaVu Sans");
constexpr int kFormColor = 16276;  // RGB(148, 63, 0)
constexpr int kPanelColor = 12666; // RGB(122, 49, 0)
const QColor kQuestionYellow(255, 255, 0);
const QColor kAnswerOlive(128, 128, 0);

// Places are given for 96 dots per inch; the form scales them to the screen.
template <typename Widget>
Widget* place(Widget* widget, int left, int top, int width, int height, const QString& name)
{
    widget->setGeometry(controls::DisplayScale::Of(widget)(QRect(left, top, width, height)));
    widget->setObjectName(name);
    return widget;
}

controls::TPanel* makePanel(QWidget* parent, int left, int top, int width, int height,
                            const QString& name, const QString& accessibleName)
{
    auto* panel = place(new controls::TPanel(parent, controls::ColorFromValue(kPanelColor)), left,
                        top, width, height, name);
    panel->setAccessibleName(accessibleName);
    return panel;
}

controls::TButton* makeButton(QWidget* parent, int left, int top, int width, int height,
                              const QString& name, const QString& caption, const QFont& font)
{
    auto* button = place(new controls::TButton(parent), left, top, width, height, name);
    button->SetCaption(caption);
    button->setFont(font);
    return button;
}

controls::TLabel* makeLabel(QWidget* parent, int left, int top, int width, int height,
                            const QString& name)
{
    auto* label = place(new controls::TLabel(parent), left, top, width, height, name);
    label->setFont(controls::FontWithCharacterHeight(kFontFamily,
                                                     controls::DisplayScale::Of(parent)(32), true));
    label->SetFontColor(kQuestionYellow);
    return label;
}

} // namespace

TForm1::TForm1(const QString& startFolder) : TForm1(controls::NativeFolderPath(startFolder)) {}

TForm1::TForm1(const std::string& nativeStartFolder)
    : TForm(kFormCaption, controls::ColorFromValue(kFormColor),
            controls::FontWithCharacterHeight(kFontFamily, 11, false), 441, 611)
{
    // Before any control exists, so that the window and all of them get their roles.
    accessibility::InstallAccessibleFactory();
    setObjectName(QStringLiteral("Form1"));
    QIcon icon(ToPixmap(kIcon16));
    if (!Scale().IsOne()) {
        icon.addPixmap(controls::ScaledPicture(ToPixmap(kIcon16), Scale()));
    }
    setWindowIcon(icon);
    createControls(nativeStartFolder);
    display_ = std::make_unique<FormDisplay>(*Label1, *Label2, *Button3, *Button4, *ProgressBar1);
    connectHandlers();
    FormCreate();
}

void TForm1::createControls(const std::string& nativeStartFolder)
{
    const controls::StartFolder start = controls::ReadStartFolder(nativeStartFolder);
    const controls::DisplayScale& scale = Scale();
    Panel1 = makePanel(this, 8, 7, 425, 52, QStringLiteral("Panel1"), QStringLiteral("Файл"));
    Image1 = place(new controls::TImage(Panel1, ToPixmap(kLogo50)), 2, 2, 49, 49,
                   QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Логотип Kalvoro"));
    Button3 = makeButton(Panel1, 56, 8, 321, 33, QStringLiteral("Button3"),
                         QStringLiteral("Открыть файл карточек"),
                         controls::FontWithCellHeight(kFontFamily, scale(20), true));
    Button4 = makeButton(Panel1, 384, 8, 33, 33, QStringLiteral("Button4"), QStringLiteral("<"),
                         controls::FontWithCharacterHeight(kFontFamily, scale(16), true));
    // The caption is only an arrow; say what the button does.
    Button4->setAccessibleName(QStringLiteral("Сменить направление"));

    Panel2 = makePanel(this, 8, 64, 425, 233, QStringLiteral("Panel2"), QStringLiteral("Вопрос"));
    Label1 = makeLabel(Panel2, 1, 1, 423, 232, QStringLiteral("Label1"));
    DirectoryListBox1 = place(new controls::TDirectoryListBox(Panel2, start), 16, 16, 393, 201,
                              QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setAccessibleName(QStringLiteral("Папки"));

    Panel3 = makePanel(this, 8, 320, 425, 225, QStringLiteral("Panel3"), QStringLiteral("Ответ"));
    // Taller than its panel, which cuts off its last 8 rows. Its olive background only
    // shows in the classic look; the usual look draws it transparent like Label1.
    Label2 = makeLabel(Panel3, 0, 0, 425, 233, QStringLiteral("Label2"));
    Label2->SetTransparent(true, kAnswerOlive);
    FileListBox1 = place(new controls::TFileListBox(Panel3, start), 16, 16, 393, 193,
                         QStringLiteral("FileListBox1"));
    FileListBox1->setAccessibleName(QStringLiteral("Файлы карточек"));

    Panel4 = makePanel(this, 8, 552, 425, 57, QStringLiteral("Panel4"), QStringLiteral("Кнопки"));
    const QFont bigButtons = controls::FontWithCharacterHeight(kFontFamily, scale(24), true);
    Button1 = makeButton(Panel4, 16, 7, 177, 41, QStringLiteral("Button1"),
                         QStringLiteral("ПОКАЗАТЬ"), bigButtons);
    Button2 = makeButton(Panel4, 224, 8, 177, 41, QStringLiteral("Button2"),
                         QStringLiteral("ДАЛЬШЕ"), bigButtons);

    ProgressBar1 =
        place(new controls::TProgressBar(this), 8, 304, 425, 10, QStringLiteral("ProgressBar1"));
    ProgressBar1->setAccessibleName(QStringLiteral("Пройдено карточек"));

    // Screen readers follow the focus, which stays on the buttons: the new question, answer
    // or summary is announced instead.
    auto* announcer = new accessibility::Announcer(this);
    for (controls::TLabel* label : {Label1, Label2}) {
        label->OnShownTextChanged = [announcer, label](const QString& text) {
            announcer->Say(label, text);
        };
    }

    setTabOrder(Button3, Button4);
    setTabOrder(Button4, DirectoryListBox1);
    setTabOrder(DirectoryListBox1, FileListBox1);
    setTabOrder(FileListBox1, Button1);
    setTabOrder(Button1, Button2);
    Button3->setFocus();
}

void TForm1::connectHandlers()
{
    OnClose = [this] {
        FormClose();
    };
    Button1->OnClick = [this] {
        Button1Click();
    };
    Button2->OnClick = [this] {
        Button2Click();
    };
    Button3->OnClick = [this] {
        Button3Click();
    };
    Button4->OnClick = [this] {
        Button4Click();
    };
    DirectoryListBox1->OnChange = [this] {
        DirectoryListBox1Change();
    };
    FileListBox1->OnClick = [this] {
        FileListBox1Click();
    };
}

void TForm1::FormCreate()
{
    deck::InitTraining(state_);
    DirectoryListBox1->hide();
    FileListBox1->hide();
    Label1->SetCaption(ToQString(std::u16string(deck::kWelcomeText)));
    Label2->SetCaption(ToQString(std::u16string(deck::kOpenPromptText)));
}

void TForm1::Button1Click()
{
    deck::ShowAnswer(state_, *display_);
}

void TForm1::Button2Click()
{
    deck::NextCard(state_, *display_);
}

void TForm1::Button3Click()
{
    FileListBox1->show();
    DirectoryListBox1->show();
}

void TForm1::Button4Click()
{
    deck::ToggleDirection(state_, *display_);
}

void TForm1::DirectoryListBox1Change()
{
    // The folder list has read the folder already: its files are listed from that reading.
    FileListBox1->ShowFiles(DirectoryListBox1->NativeDirectory(), DirectoryListBox1->NativeFiles());
}

void TForm1::FileListBox1Click()
{
    FileListBox1->hide();
    DirectoryListBox1->hide();
    file_name = FileListBox1->FileName();
    // Opened by its bytes: a name that is not UTF-8 is shown readably but opens as it is.
    const std::string native_name = FileListBox1->NativeFileName();
    // The extension test is exact: a file listed as "X.VUV" only closes the chooser.
    if (!file_name.contains(QLatin1String(".vuv"))) {
        return;
    }
    Label1->SetCaption(file_name);
    Label1->repaint();
    deck::LoadCardFile(state_, *display_, native_name);
    deck::OpenDeck(state_, *display_, random_);
}

} // namespace window
