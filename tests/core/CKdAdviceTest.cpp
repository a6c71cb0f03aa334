/*
 * Checks the XML element an advice gives, which needs the kernel to look up the adviser by number,
 * and the bytes it is stored as.
 */
#include "core/CKdAdvice.h"

#include <gtest/gtest.h>

#include "tests/core/FakeKernel.h"
#include "tests/core/RecordArchive.h"
#include "tests/platform/archive/GoldenBytes.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::FakeKernel;
using kd::test::U;
using kd::test::W;

TEST(CKdAdviceTest, AdviceElementWithAndWithoutTheAdviser)
{
    FakeKernel kernel;
    kernel.AddAdviser(9, W("<Adviser Id=\"9\">\n  <Name>Клуб</Name>\n</Adviser>"));
    // The outer blanks go, the line break and the <P> tag both become a backslash and the letter
    // n, and other angle brackets are escaped.
    const CKdAdvice advice(nullptr, 9, 4, W(" Смотреть <всем>\nобязательно<P>! "));
    EXPECT_EQ(U(advice.GetXml(kernel)), "<Advice Rating=\"4\">\n"
                                        "  <Body>Смотреть &lt;всем&gt;\\nобязательно\\n!</Body>\n"
                                        "  <Adviser Id=\"9\">\n"
                                        "    <Name>Клуб</Name>\n"
                                        "  </Adviser>\n"
                                        "</Advice>");
    // The kernel has no adviser 10, so the Adviser element is left out whole.
    const CKdAdvice unknown(nullptr, 10, 0, "");
    EXPECT_EQ(unknown.GetXml(kernel), "<Advice Rating=\"0\">\n  <Body></Body>\n</Advice>");
}

TEST(CKdAdviceTest, StoredLayoutWithoutFilm)
{
    const CKdAdvice advice(nullptr, 0x01020304, 5, "ok");
    EXPECT_EQ(kd::test::StoreObjects(&advice),
              kd::test::Hex("FFFF 0100 0900 'CKdAdvice' | 0000 | 04030201 | 05 | 02 'ok'"));
}

} // namespace
