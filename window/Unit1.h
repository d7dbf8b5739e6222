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

namespace window {

inline const QString kFormCaption = QStringLiteral("Kalvoro V" KALVORO_VERSION);

// The one window: the card on show, the buttons that drive the training run, and the file
// chooser laid over the two labels. It owns the training state and the display through which
// the training logic writes to its controls.
class TForm1 final : public platform::TForm {
    Q_OBJECT

public:
    // Both lists start in startFolder: the process's current folder in the program.
    explicit TForm1(const QString& startFolder);

    const deck::TrainingState& State() const { return state_; }

    // The controls, owned by the window through Qt's parent chain.
    platform::TPanel* Panel1;
    platform::TPanel* Panel2;
    platform::TPanel* Panel3;
    platform::TPanel* Panel4;
    platform::TButton* Button1;
    platform::TButton* Button2;
    platform::TImage* Image1;
    platform::TButton* Button3;
    platform::TDirectoryListBox* DirectoryListBox1;
    platform::TFileListBox* FileListBox1;
    platform::TLabel* Label1;
    platform::TLabel* Label2;
    platform::TProgressBar* ProgressBar1;
    platform::TButton* Button4;

private:
    void FormCreate();
    void FormClose() {}
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void DirectoryListBox1Change();
    void FileListBox1Click();

    void createControls(const QString& startFolder);
    void connectHandlers();

    deck::TrainingState state_;
    platform::ClockRandomSource random_;
    std::unique_ptr<FormDisplay> display_;
    QString file_name;
};

} // namespace window
