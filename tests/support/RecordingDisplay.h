// SPDX-License-Identifier: MIT
#pragma once

#include "deck/Deck.h"
#include "services/ProgressRange.h"

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// A label or button that remembers what it was told, and logs each call as
// "Name.Operation" into the display's shared log.
class RecordingElement final : public deck::DisplayElement {
public:
    RecordingElement(std::string name, std::vector<std::string>& log)
        : name_(std::move(name)), log_(log)
    {}

    void SetText(const std::u16string& text) override;
    void SetVisible(bool visible) override;
    bool IsVisible() const override { return visible_; }
    void Redraw() override;

    std::u16string text;
    // What the element showed at its last redraw; empty if it was hidden then.
    std::u16string lastPainted;

private:
    std::string name_;
    std::vector<std::string>& log_;
    bool visible_ = true;
};

// Uses the same range rule as the window's bar, so tests see the positions a user sees.
class RecordingProgress final : public deck::ProgressElement {
public:
    void SetVisible(bool visible) override { visible_ = visible; }
    void SetPosition(int position) override
    {
        record([&] { range_.SetPosition(position); });
    }
    void SetMax(int max) override
    {
        record([&] { range_.SetMax(max); });
    }
    void StepBy(int step) override
    {
        record([&] { range_.StepBy(step); });
    }

    bool visible() const { return visible_; }
    int position() const { return range_.Position(); }
    int max() const { return range_.Max(); }
    // The position after every call, in order.
    const std::vector<int>& positions() const { return positions_; }

private:
    template <typename Change> void record(Change change)
    {
        change();
        positions_.push_back(range_.Position());
    }

    services::ProgressRange range_;
    std::vector<int> positions_;
    bool visible_ = true;
};

class RecordingDisplay final : public deck::Display {
public:
    deck::DisplayElement& Label1() override { return label1; }
    deck::DisplayElement& Label2() override { return label2; }
    deck::DisplayElement& Button3() override { return button3; }
    deck::DisplayElement& Button4() override { return button4; }
    deck::ProgressElement& ProgressBar1() override { return progress; }

    std::vector<std::string> log;
    RecordingElement label1{"Label1", log};
    RecordingElement label2{"Label2", log};
    RecordingElement button3{"Button3", log};
    RecordingElement button4{"Button4", log};
    RecordingProgress progress;
};

} // namespace testing_support
