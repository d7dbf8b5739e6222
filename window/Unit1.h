// SPDX-License-Identifier: MIT
#pragma once

#include "FormDisplay.h"
#include "KalvoroVersion.h"
#include "controls/TButton.h"
#include "controls/TDirectoryListBox.h"
#include "controls/TFileListBox.h"
#include "controls/TForm.h"
#include "controls/TImage.h"
#include "controls/TLabel.h"
#include "controls/TPanel.h"
#include "controls/TProgressBar.h"
#include "deck/Deck.h"
#include "services/RandomSource.h"

#include <QString>

#include <memory>
#include <string>

namespace window {

inline const QString kFormCaption = QStringLiteral("Kalvoro V" KALVORO_VERSION);

// The one window: the card on show, the buttons that drive the training run, and the file
// chooser laid over the two labels. It owns the training state and the display through which
// the training logic writes to its controls.
class TForm1 final : public controls::TForm {
    Q_OBJECT

public:
    // Both lists start in startFolder: the process's current folder in the program.
    explicit TForm1(const QString& startFolder);
    // The same for a folder given as the file system's bytes, absolute and clean, such as the
    // current folder whose name need not be UTF-8.
    explicit TForm1(const std::string& nativeStartFolder);

    const deck::TrainingState& State() const { return state_; }

    // The controls, owned by the window through Qt's parent chain.
    controls::TPanel* Panel1;
    controls::TPanel* Panel2;
    controls::TPanel* Panel3;
    controls::TPanel* Panel4;
    controls::TButton* Button1;
    controls::TButton* Button2;
    controls::TImage* Image1;
    controls::TButton* Button3;
    controls::TDirectoryListBox* DirectoryListBox1;
    controls::TFileListBox* FileListBox1;
    controls::TLabel* Label1;
    controls::TLabel* Label2;
    controls::TProgressBar* ProgressBar1;
    controls::TButton* Button4;

private:
    void FormCreate();
    void FormClose() {}
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void DirectoryListBox1Change();
    void FileListBox1Click();

    void createControls(const std::string& nativeStartFolder);
    void connectHandlers();

    deck::TrainingState state_;
    services::ClockRandomSource random_;
    std::unique_ptr<FormDisplay> display_;
    QString file_name;
};

} // namespace window
