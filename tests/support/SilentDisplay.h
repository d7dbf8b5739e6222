// SPDX-License-Identifier: MIT
#pragma once

#include "deck/Deck.h"
#include "services/ProgressRange.h"

#include <string>

namespace testing_support {

// A display that shows nothing, for benchmarks and the fuzzer: it keeps only what the logic
// asks back (visibility) and the progress range rule, so runs behave as in the window.
class SilentDisplay final : public deck::Display {
public:
    deck::DisplayElement& Label1() override { return label1_; }
    deck::DisplayElement& Label2() override { return label2_; }
    deck::DisplayElement& Button3() override { return button3_; }
    deck::DisplayElement& Button4() override { return button4_; }
    deck::ProgressElement& ProgressBar1() override { return progress_; }

private:
    class Element final : public deck::DisplayElement {
    public:
        void SetText(const std::u16string&) override {}
        void SetVisible(bool visible) override { visible_ = visible; }
        bool IsVisible() const override { return visible_; }
        void Redraw() override {}

    private:
        bool visible_ = true;
    };

    class Progress final : public deck::ProgressElement {
    public:
        void SetVisible(bool) override {}
        void SetPosition(int position) override { range_.SetPosition(position); }
        void SetMax(int max) override { range_.SetMax(max); }
        void StepBy(int step) override { range_.StepBy(step); }

    private:
        services::ProgressRange range_;
    };

    Element label1_, label2_, button3_, button4_;
    Progress progress_;
};

} // namespace testing_support
