/*
 * Posts conversion results to a listener that holds one result at a time, and checks that
 * TakeResult hands the held copy over to the caller, who then has to delete it.
 */
#include <memory>

#include <gtest/gtest.h>

#include "Support/ConversionResult.h"
#include "Support/SingleRowConversionListener.h"

using namespace Vireo::Support;

namespace SingleRowConversionListenerTests
{
    TEST(SingleRowConversionListenerTest, KeepsAnOwnedCopyOfTheLastPostOnly)
    {
        SingleRowConversionListener listener;
        EXPECT_EQ(nullptr, listener.TakeResult());

        const ConversionResult* first = ConversionResult::MAKE_STRING_TRUNCATION();
        const ConversionResult* second = ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_UP);
        listener.Post(*first);
        listener.Post(*second);
        std::unique_ptr<ConversionResult> taken(listener.TakeResult());
        ASSERT_NE(nullptr, taken);
        // The listener stores a copy, so the address differs from the posted object's while the
        // state and the specifier match the second post.
        EXPECT_NE(second, taken.get());
        EXPECT_EQ(CONV_FRACTIONAL_TRUNCATION, taken->GetConversionState());
        EXPECT_EQ(CONV_TRUNCATION_ROUNDED_UP, taken->GetFractionalTruncationSpecifier());
        // Taking empties the listener, so a second take with no post in between yields null.
        EXPECT_EQ(nullptr, listener.TakeResult());
    }

    TEST(SingleRowConversionListenerTest, FreesWhatWasNotTaken)
    {
        // The leak checker of the sanitizer build sees a kept copy that is
        // never deleted.
        SingleRowConversionListener listener;
        listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE));
    }
}
