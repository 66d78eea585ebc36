/*
 * Feeds the interval parser with random bytes and with slightly damaged literals, and checks the
 * same invariants after each text. The fixture warms the parser up once and notes its block count;
 * ParseOne then reuses that one parser, so memory left by any text shows up at once. Counters of
 * literals and overflows let the mutation test prove that it reached both outcomes.
 */
#include "Support/IntervalParser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Support/NumberConversionOutOfRangeException.h"

using namespace Vireo::Support;

namespace
{
    // Random and mutated texts never crash the parser, throw nothing but the
    // precision overflow, and leave no memory behind in its allocator.
    class IntervalParserFuzzTest : public ::testing::Test
    {
    protected:
        // The fixed seed makes a failing run repeatable with the same standard library. The
        // warm-up calls the parser directly and not through ParseOne, so it does not count as a
        // literal and cannot satisfy the checks on m_literals.
        IntervalParserFuzzTest() : m_random(20240611u)
        {
            IntervalData data;
            // The first parse creates the scanner's buffer stack.
            EXPECT_TRUE(m_parser.Parse("INTERVAL '1' DAY", data));
            m_warmBlocks = m_parser.GetContext().m_allocator.GetAllocatedBlockCount();
        }

        void ParseOne(const std::string& in_text)
        {
            IntervalData data;
            // Only the overflow exception is caught. Any other type leaves the test body and is
            // reported by GoogleTest as a failure.
            try
            {
                if (m_parser.Parse(in_text, data))
                {
                    ++m_literals;
                    ASSERT_TRUE(data.m_intervalString);
                    // The value text lies inside the quotes of the text parsed.
                    ASSERT_LE(data.m_intervalString->size() + 2, in_text.size());
                }
            }
            catch (const NumberConversionOutOfRangeException&)
            {
                ++m_overflows;
            }
            // This also runs after an overflow, so the exception path has to release its memory
            // too. A failed ASSERT leaves only ParseOne; the caller's loop goes on with the next
            // text.
            ASSERT_EQ(m_warmBlocks, m_parser.GetContext().m_allocator.GetAllocatedBlockCount())
                << "after " << ::testing::PrintToString(in_text);
        }

        std::mt19937 m_random;
        IntervalParser m_parser;
        vireo_size_t m_warmBlocks = 0;
        int m_literals = 0;
        int m_overflows = 0;
    };

    TEST_F(IntervalParserFuzzTest, RandomBytes)
    {
        std::uniform_int_distribution<int> length(0, 40);
        // Drawn as int because uniform_int_distribution is not defined for character types.
        std::uniform_int_distribution<int> byte(0, 255);
        for (int i = 0; i < 20000; ++i)
        {
            std::string text(static_cast<size_t>(length(m_random)), '\0');
            for (char& c : text)
            {
                c = static_cast<char>(byte(m_random));
            }
            ParseOne(text);
        }
    }

    TEST_F(IntervalParserFuzzTest, MutatedLiterals)
    {
        // The last seed stops one digit short of both limits: an 8 added at the end gives
        // 2147483648 or 32768, each one past the largest value of its type.
        const std::vector<std::string> seeds = {
            "INTERVAL '1-2' YEAR TO MONTH",
            "{interval -'5' day(3)}",
            "INTERVAL '1 2:03:04.5' DAY(4) TO SECOND(3)",
            "INTERVAL '5' SECOND(4,2)",
            "INTERVAL 'it''s' HOUR TO MINUTE",
            "INTERVAL '5' MINUTE(214748364) TO SECOND(3276)",
        };
        // Bytes that the scanner and the grammar care about, and some they do not.
        std::string alphabet("'(){},+-0123456789 \t\n\rxSDTYo\xFF");
        // Appended separately because the constructor from a literal stops at the first NUL.
        alphabet.push_back('\0');
        std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
        std::uniform_int_distribution<int> edit(0, 2);
        std::uniform_int_distribution<int> edits(1, 4);
        for (int i = 0; i < 20000; ++i)
        {
            std::string text = seeds[static_cast<size_t>(i) % seeds.size()];
            for (int n = edits(m_random); n > 0; --n)
            {
                // The upper bound is inclusive: position text.size() lets an insertion append. The
                // other two edits have no character there and skip it.
                std::uniform_int_distribution<size_t> at(0, text.size());
                const size_t position = at(m_random);
                switch (edit(m_random))
                {
                case 0:
                    text.insert(position, 1, alphabet[pick(m_random)]);
                    break;
                case 1:
                    if (position < text.size())
                    {
                        text.erase(position, 1);
                    }
                    break;
                default:
                    if (position < text.size())
                    {
                        text[position] = alphabet[pick(m_random)];
                    }
                    break;
                }
            }
            ParseOne(text);
        }
        // Some mutations keep or make a literal; some make huge precisions.
        EXPECT_LT(0, m_literals);
        EXPECT_LT(0, m_overflows);
    }
}
