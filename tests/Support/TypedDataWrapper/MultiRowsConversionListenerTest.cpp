/*
 * Checks how a multi-row listener sorts posted conversion results into a set of warning rows and a
 * set of error rows while passing them on to a recording diagnostics listener. The row number is a
 * plain variable shared by reference, so a test moves to the next row by assigning to it between
 * posts.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "Support/ConversionResult.h"
#include "Support/MultiRowsConversionListener.h"
#include "RecordingWarningListener.h"

using namespace Vireo::Support;
using TypedDataTestFakes::RecordingWarningListener;

TEST(MultiRowsConversionListener, ReportsEachRowOnceInItsSet)
{
    RecordingWarningListener diagnostics;
    vireo_uint32 row = 1;
    MultiRowsConversionListener listener(0, row, diagnostics);
    // The constructor takes a column index from 0, and the number reported counts from 1.
    EXPECT_EQ(1, listener.GetColumnNumber());
    EXPECT_EQ(&row, &listener.GetRowNumberSource());

    // Row 1: a warning; row 2: an error, then a warning, then the same error
    // again; row 3: a warning posted twice.
    listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
    row = 2;
    listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE));
    listener.Post(*ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_DOWN));
    listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE));
    row = 3;
    listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
    listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());

    // Row 2 is in both sets, since its warning counts even though an error came first. Repeated
    // results leave a row in its set once.
    EXPECT_EQ((std::set<vireo_uint32>{ 1, 2, 3 }), listener.GetWarningRows());
    EXPECT_EQ((std::set<vireo_uint32>{ 2 }), listener.GetErrorRows());

    // Every result reached the diagnostics with its row and column; errors
    // are posted, not thrown.
    ASSERT_EQ(6u, diagnostics.m_records.size());
    // One entry per post, repeats included: the sets merge them, the diagnostics do not.
    const vireo_signed_native rows[] = { 1, 2, 2, 2, 3, 3 };
    for (std::size_t i = 0; i < diagnostics.m_records.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i], diagnostics.m_records[i].m_row);
        EXPECT_EQ(1, diagnostics.m_records[i].m_column);
    }
    EXPECT_EQ("PostError", diagnostics.m_records[1].m_call);
    EXPECT_EQ((std::vector<std::string>{ "1", "2" }), diagnostics.m_records[1].m_params);

    // Reset empties the sets but leaves the row variable at 3, so the next error is filed under
    // row 3.
    listener.Reset();
    EXPECT_TRUE(listener.GetWarningRows().empty());
    EXPECT_TRUE(listener.GetErrorRows().empty());
    listener.Post(*ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
    EXPECT_EQ((std::set<vireo_uint32>{ 3 }), listener.GetErrorRows());
}

TEST(MultiRowsConversionListener, RegisteringACounterCopiesItsValue)
{
    RecordingWarningListener diagnostics;
    vireo_uint32 own = 1;
    vireo_uint32 other = 40;
    MultiRowsConversionListener listener(6, own, diagnostics);
    // The listener keeps its own counter and takes over the value once. Setting other to 50
    // afterwards has no effect, so the warning is filed under row 40.
    listener.RegisterRowNumberSource(other);
    EXPECT_EQ(40u, own);
    EXPECT_EQ(&own, &listener.GetRowNumberSource());
    other = 50;
    listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
    EXPECT_EQ((std::set<vireo_uint32>{ 40 }), listener.GetWarningRows());
    EXPECT_EQ(7, diagnostics.m_records.at(0).m_column);
}

TEST(MultiRowsConversionListener, AThrownErrorRecordsNoRow)
{
    RecordingWarningListener diagnostics;
    vireo_uint32 row = 5;
    MultiRowsConversionListener listener(0, row, diagnostics);
    // This error leaves Post as an exception, unlike those in the first test, and neither set may
    // change.
    EXPECT_THROW(listener.Post(*ConversionResult::MAKE_RETRIEVAL_ERROR()), ErrorException);
    EXPECT_TRUE(listener.GetErrorRows().empty());
    EXPECT_TRUE(listener.GetWarningRows().empty());
}
