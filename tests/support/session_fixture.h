#pragma once
// A page being edited without a window: the session, a text pane in memory, a
// pane that draws nothing and a scripted prompter; and a figure item maker.
#include "document/document_session.h"
#include "document/sample_documents.h"
#include "paint/view_state.h"
#include "support/fake_prompter.h"

#include <gtest/gtest.h>

namespace ramidoku::testing {

struct SessionFixture : ::testing::Test {
    FakePrompter prompter;
    MemoryTextPane pane;
    PageHost host;
    DocumentSession s{prompter, pane, host};
    ViewState view;

    void SetUp() override
    {
        view.PaneWidthPx = 400;
        view.PaneHeightPx = 600;
    }
};

} // namespace ramidoku::testing
