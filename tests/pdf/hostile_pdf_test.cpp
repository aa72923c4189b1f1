/*
 * Feeds the hostile inputs filed under "pdf_syntax" to the PDF syntax reader.
 */
#include "fuzz_readers.h"
#include "support/hostile_inputs.h"

TEST(HostileInputs, PdfSyntax)
{
    ramidoku::testing::readEveryHostileInput("pdf_syntax", ramidoku::fuzz::readPdfSyntax);
}
