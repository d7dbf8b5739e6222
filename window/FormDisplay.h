// SPDX-License-Identifier: MIT
#pragma once

#include "controls/TButton.h"
#include "controls/TLabel.h"
#include "controls/TProgressBar.h"
#include "controls/VisibleNames.h"
#include "deck/Deck.h"

#include <QString>

namespace window {

inline QString ToQString(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

// A label or button seen as a display element of the training logic. Visibility is the
// control's own setting, whether or not the window is on screen yet.
template <typename Control> class ControlElement final : public deck::DisplayElement {
public:
    explicit ControlElement(Control& control) : control_(control) {}

    void SetText(const std::u16string& text) override { control_.SetCaption(ToQString(text)); }
    void SetVisible(bool visible) override { control_.setVisible(visible); }
    bool IsVisible() const override { return !control_.isHidden(); }
    void Redraw() override { control_.repaint(); }

private:
    Control& control_;
};

// The open button, whose caption is a list's name from a card file: its invisible format
// characters are shown, never applied.
class OpenButtonElement final : public deck::DisplayElement {
public:
    explicit OpenButtonElement(controls::TButton& button) : button_(button) {}

    void SetText(const std::u16string& text) override
    {
        button_.SetCaption(controls::WithFormatCharactersShown(ToQString(text)));
    }
    void SetVisible(bool visible) override { button_.setVisible(visible); }
    bool IsVisible() const override { return !button_.isHidden(); }
    void Redraw() override { button_.repaint(); }

private:
    controls::TButton& button_;
};

// The bar in card numbers, for screen readers. The bar stands at 2k on card k of n and its
// maximum is 2n - 1, the last card holding it at the maximum: both round up to card numbers.
// Before a deck is opened (position 0) there is nothing to say.
inline QString CardProgressText(int position, int max)
{
    const int card = (position + 1) / 2;
    const int cards = (max + 1) / 2;
    if (card <= 0 || cards <= 0) {
        return {};
    }
    return QStringLiteral("Карточка %1 из %2").arg(card).arg(cards);
}

class ProgressBarElement final : public deck::ProgressElement {
public:
    explicit ProgressBarElement(controls::TProgressBar& bar) : bar_(bar) {}

    void SetVisible(bool visible) override { bar_.setVisible(visible); }
    void SetPosition(int position) override
    {
        bar_.SetPosition(position);
        describe();
    }
    void SetMax(int max) override
    {
        bar_.SetMax(max);
        describe();
    }
    void StepBy(int step) override
    {
        bar_.StepBy(step);
        describe();
    }

private:
    void describe() { bar_.SetValueText(CardProgressText(bar_.Position(), bar_.Max())); }

    controls::TProgressBar& bar_;
};

// The window's controls as the training logic sees them.
class FormDisplay final : public deck::Display {
public:
    FormDisplay(controls::TLabel& label1, controls::TLabel& label2, controls::TButton& button3,
                controls::TButton& button4, controls::TProgressBar& progressBar1)
        : label1_(label1), label2_(label2), button3_(button3), button4_(button4),
          progressBar1_(progressBar1)
    {}

    deck::DisplayElement& Label1() override { return label1_; }
    deck::DisplayElement& Label2() override { return label2_; }
    deck::DisplayElement& Button3() override { return button3_; }
    deck::DisplayElement& Button4() override { return button4_; }
    deck::ProgressElement& ProgressBar1() override { return progressBar1_; }

private:
    ControlElement<controls::TLabel> label1_;
    ControlElement<controls::TLabel> label2_;
    OpenButtonElement button3_;
    ControlElement<controls::TButton> button4_;
    ProgressBarElement progressBar1_;
};

} // namespace window
