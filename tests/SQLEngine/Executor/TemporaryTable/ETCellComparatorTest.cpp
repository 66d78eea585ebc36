/*
 * Checks that sort keys and index keys in temporary tables order cells by the rules of their SQL
 * type. Each case holds two cells as raw bytes and runs them through a one-key ETKeySet and
 * through a comparator from ETIndexComparator, reducing both results to a sign. A behavior
 * provider can replace the comparator for chosen types, and the other tests cover refused
 * arguments, the placement of NULL and keys of several segments. The test engine in the fixture
 * must exist before any type metadata is made, because it installs the process-wide factories.
 */
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/RURBinaryCollation.h"
#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/TemporaryTable/ETIndexComparator.h"
#include "SQLEngine/Executor/TemporaryTable/ETKeySet.h"
#include "SQLEngine/RURExt/ICellComparatorFactory.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtIndexKey.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/AutoArrayPtr.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTimestamp.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;

namespace
{
    // Looked for as a substring of an error parameter, so whatever surrounds the path there does
    // not matter.
    const char* const CELL_CHOICE_SITE = "Executor/TemporaryTable/ETCellComparatorChoice";

    // Copies the object representation, so the string has sizeof(T) bytes and may contain zeros.
    // Cells must be handled by length, not as terminated text.
    template <typename T>
    std::string CellBytesOf(const T& in_value)
    {
        std::string bytes(sizeof(T), '\0');
        std::memcpy(&bytes[0], static_cast<const void*>(&in_value), sizeof(T));
        return bytes;
    }

    // Needs the process-wide factory to be installed, so call it while a fixture is alive. The
    // caller owns the result.
    AutoPtr<SqlTypeMetadata> CellType(vireo_int16 in_sqlType, bool in_isUnsigned)
    {
        return AutoPtr<SqlTypeMetadata>(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
            in_sqlType, in_isUnsigned, ZUZ_BUFFER_OWNED));
    }

    // Comparators are held to the sign of their answer and not its size; std::string::compare,
    // used below, may return any nonzero number.
    int SignOf(vireo_int32 in_order)
    {
        return (in_order < 0) ? -1 : ((in_order > 0) ? 1 : 0);
    }

    // Orders VARCHAR cells backwards; the engine's choice for the rest.
    class ReversedVarcharFactory : public ICellComparatorFactory
    {
        class Reversed : public ICellComparator
        {
        public:
            vireo_int32 Compare(const void* in_left, vireo_uint32 in_leftLength, const void* in_right,
                                vireo_uint32 in_rightLength) const override
            {
                // Swapping the operands reverses the order: for "ab" and "ac" it computes
                // "ac".compare("ab"), which is positive. The strings are built with explicit
                // lengths since cells carry no terminator.
                const std::string left(static_cast<const char*>(in_left), in_leftLength);
                return std::string(static_cast<const char*>(in_right), in_rightLength).compare(left);
            }
        };

    public:
        // Null means no override for this type, and the engine then picks its own comparator.
        // Otherwise the caller receives a newly allocated object.
        ICellComparator* MakeNewCellComparator(const SqlTypeMetadata& in_type) override
        {
            return (SQL_VARCHAR == in_type.GetSqlType()) ? new Reversed() : nullptr;
        }
    };

    class OverridingProvider : public RURExtCustomBehaviorProvider
    {
    public:
        // While a base constructor runs, a virtual call does not reach overrides of a derived
        // class. The factory is therefore installed from this constructor, where the call resolves
        // to the version below.
        OverridingProvider()
        {
            InitializeCellComparatorFactory();
        }

        void InitializeCellComparatorFactory() override
        {
            m_cellComparatorFactory.Reset(new ReversedVarcharFactory());
        }
    };

    // Expected signs are for left against right: -1 when left comes first, 0 when equal, 1 when it
    // comes after. Key sets and indexes have separate fields so that a difference between them
    // could be stated per case.
    struct CellCase
    {
        const char* m_name;
        vireo_int16 m_sqlType;
        bool m_isUnsigned;
        std::string m_left;
        std::string m_right;
        int m_keySetSign;
        int m_indexSign;
    };

    class ETCellComparatorTest : public ::testing::Test
    {
    protected:
        ETCellComparatorTest() : m_binary(new Vireo::RUR::RURBinaryCollation())
        {
        }

        // The sign through a one-key ascending key set, the cells placed at
        // odd offsets so that an aligned load of a cell would be caught.
        int KeySetSign(const CellCase& in_case, RURExtCustomBehaviorProvider& in_provider)
        {
            AutoPtr<SqlTypeMetadata> type = CellType(in_case.m_sqlType, in_case.m_isUnsigned);
            // A single ascending key. The null collation 1 has no influence here, because both
            // cells are passed as not NULL.
            ETKeySet keys({ ETColumnKeyInfo(0, *type, m_binary, true) }, in_provider, 1);
            return Compared([&](const void* l, vireo_uint32 ll, const void* r, vireo_uint32 rl) {
                return keys.Compare(0, false, l, ll, false, r, rl);
            }, in_case);
        }

        // The provider may be null, in which case the engine's own choice applies. The column
        // metadata supplies the collation, which character types need.
        int IndexSign(const CellCase& in_case, RURExtCustomBehaviorProvider* in_provider)
        {
            AutoPtr<SqlTypeMetadata> type = CellType(in_case.m_sqlType, in_case.m_isUnsigned);
            Vireo::RUR::RURColumnMetadata column(m_binary);
            AutoPtr<ICellComparator> comparator = ETIndexComparator::CreateCellComparator(*type, &column, in_provider);
            return Compared([&](const void* l, vireo_uint32 ll, const void* r, vireo_uint32 rl) {
                return comparator->Compare(l, ll, r, rl);
            }, in_case);
        }

        template <typename Compare>
        int Compared(Compare in_compare, const CellCase& in_case)
        {
            // The area starts on an 8-byte boundary and CELL_AREA is a multiple of 8, so the cells
            // begin at offsets 1 and 73, each one byte past a boundary. A cell may have at most 70
            // bytes, which keeps the left one clear of the right.
            alignas(8) unsigned char area[2 * CELL_AREA];
            unsigned char* left = area + 1;
            unsigned char* right = area + CELL_AREA + 1;
            EXPECT_LT(in_case.m_left.size(), CELL_AREA - 1);
            EXPECT_LT(in_case.m_right.size(), CELL_AREA - 1);
            std::memcpy(left, in_case.m_left.data(), in_case.m_left.size());
            std::memcpy(right, in_case.m_right.data(), in_case.m_right.size());
            return SignOf(in_compare(left, static_cast<vireo_uint32>(in_case.m_left.size()), right,
                                     static_cast<vireo_uint32>(in_case.m_right.size())));
        }

        // Keep this a multiple of 8, or the right cell could land on an aligned address. The uses
        // above need its value only; binding it directly to a reference, as EXPECT_LT(x,
        // CELL_AREA) would, can require a definition outside the class.
        static const size_t CELL_AREA = 72;

        // Installs the process-wide type objects.
        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        // Declared after the engine, so it is created later and destroyed earlier.
        SharedPtr<Vireo::RUR::ICollation> m_binary;
        RURExtCustomBehaviorProvider m_defaultProvider;
    };

    std::vector<CellCase> CellCases()
    {
        // Comparisons with < and > are false whenever a NaN takes part, so a comparator built on
        // them alone would call NaN equal to everything. The cases require it to sort after +inf
        // and to equal any other NaN, even one with the opposite sign bit.
        const float fnan = std::numeric_limits<float>::quiet_NaN();
        const float finf = std::numeric_limits<float>::infinity();
        const double dnan = std::numeric_limits<double>::quiet_NaN();
        const double dinf = std::numeric_limits<double>::infinity();
        // Differs from a default interval in the sign flag alone, so its bytes are unlike those of
        // zero while its value is the same.
        ZUZSingleFieldInterval negativeZeroDay;
        negativeZeroDay.m_isNegative = true;
        // Shared by both GUIDs, so the last eight bytes cannot decide their order.
        const unsigned char data4[8] = { 0, 0, 0, 0, 0, 0, 0, 0 };
        // Many pairs are picked so that a wrong reading flips the sign. The byte 0x80 against 0x7F
        // is -128 against 127 when signed, but 128 against 127 when unsigned. Minus 5 days 2 hours
        // is -122 hours and precedes -72, though its fields are larger. In the GUID pair the later
        // fields are 0 against 0xFFFF, so the first field has to win, and as an unsigned number.
        return {
            // One floating order for key sets and indexes alike.
            { "real NaN after +inf", SQL_REAL, false, CellBytesOf(fnan), CellBytesOf(finf), 1, 1 },
            { "real NaN equals NaN", SQL_REAL, false, CellBytesOf(fnan), CellBytesOf(-fnan), 0, 0 },
            { "real -0 equals +0", SQL_REAL, false, CellBytesOf(-0.0f), CellBytesOf(0.0f), 0, 0 },
            { "real -inf before 1", SQL_REAL, false, CellBytesOf(-finf), CellBytesOf(1.0f), -1, -1 },
            { "double 1 before NaN", SQL_DOUBLE, false, CellBytesOf(1.0), CellBytesOf(dnan), -1, -1 },
            { "double NaN after 1", SQL_DOUBLE, false, CellBytesOf(dnan), CellBytesOf(1.0), 1, 1 },
            { "double +inf before NaN", SQL_DOUBLE, false, CellBytesOf(dinf), CellBytesOf(dnan), -1, -1 },
            { "double -0 equals +0", SQL_DOUBLE, false, CellBytesOf(-0.0), CellBytesOf(0.0), 0, 0 },
            { "float NaN after -inf", SQL_FLOAT, false, CellBytesOf(dnan), CellBytesOf(-dinf), 1, 1 },
            // Width and signedness of the type.
            { "unsigned integer all ones", SQL_INTEGER, true, CellBytesOf(vireo_uint32(0xFFFFFFFFu)),
              CellBytesOf(vireo_uint32(1)), 1, 1 },
            { "signed integer -1", SQL_INTEGER, false, CellBytesOf(vireo_int32(-1)), CellBytesOf(vireo_int32(1)), -1,
              -1 },
            { "unsigned smallint all ones", SQL_SMALLINT, true, CellBytesOf(vireo_uint16(0xFFFF)),
              CellBytesOf(vireo_uint16(1)), 1, 1 },
            { "signed tinyint 0x80", SQL_TINYINT, false, std::string(1, '\x80'), std::string(1, '\x7F'), -1, -1 },
            { "unsigned tinyint 0x80", SQL_TINYINT, true, std::string(1, '\x80'), std::string(1, '\x7F'), 1, 1 },
            { "bit ignores the signed flag", SQL_BIT, false, std::string(1, '\xFF'), std::string(1, '\x01'), 1, 1 },
            { "unsigned bigint all ones", SQL_BIGINT, true, CellBytesOf(~vireo_uint64(0)), CellBytesOf(vireo_uint64(1)),
              1, 1 },
            { "signed bigint -1", SQL_BIGINT, false, CellBytesOf(vireo_int64(-1)), CellBytesOf(vireo_int64(1)), -1, -1 },
            // Value classes.
            { "numeric 1.50 equals 1.5", SQL_NUMERIC, false, CellBytesOf(ZUZExactNumericType(vireo_uint32(150), 2, 1)),
              CellBytesOf(ZUZExactNumericType(vireo_uint32(15), 1, 1)), 0, 0 },
            { "date by year first", SQL_TYPE_DATE, false, CellBytesOf(ZUZDate(1999, 12, 31)),
              CellBytesOf(ZUZDate(2000, 1, 1)), -1, -1 },
            { "timestamp by fraction", SQL_TYPE_TIMESTAMP, false, CellBytesOf(ZUZTimestamp(2020, 1, 1, 0, 0, 0, 2)),
              CellBytesOf(ZUZTimestamp(2020, 1, 1, 0, 0, 0, 1)), 1, 1 },
            { "negative zero interval equals zero", SQL_INTERVAL_DAY, false, CellBytesOf(negativeZeroDay),
              CellBytesOf(ZUZSingleFieldInterval()), 0, 0 },
            { "-5 days 2 hours before -3 days", SQL_INTERVAL_DAY_TO_HOUR, false,
              CellBytesOf(ZUZDayHourInterval(5, 2, true)), CellBytesOf(ZUZDayHourInterval(3, 0, true)), -1, -1 },
            { "-3 days before zero", SQL_INTERVAL_DAY_TO_HOUR, false, CellBytesOf(ZUZDayHourInterval(3, 0, true)),
              CellBytesOf(ZUZDayHourInterval()), -1, -1 },
            { "guid Data1 top bit unsigned", SQL_GUID, false, CellBytesOf(ZUZGuid(0x80000000u, 0, 0, data4)),
              CellBytesOf(ZUZGuid(0x7FFFFFFFu, 0xFFFF, 0xFFFF, data4)), 1, 1 },
            // Bytes: binary is never trimmed, character data is the collator's.
            { "binary AB before AB\\0", SQL_BINARY, false, "AB", std::string("AB\0", 3), -1, -1 },
            { "varbinary B after AB", SQL_VARBINARY, false, "B", "AB", 1, 1 },
            { "varchar ab equals ab blank", SQL_VARCHAR, false, "ab", "ab ", 0, 0 },
            { "varchar ab before ac", SQL_VARCHAR, false, "ab", "ac", -1, -1 },
        };
    }
}

TEST_F(ETCellComparatorTest, KeySetsAndIndexesChooseTheOrderOfTheType)
{
    for (const CellCase& c : CellCases())
    {
        SCOPED_TRACE(c.m_name);
        EXPECT_EQ(c.m_keySetSign, KeySetSign(c, m_defaultProvider));
        EXPECT_EQ(c.m_indexSign, IndexSign(c, &m_defaultProvider));
        // Passing no provider must give the same order as a provider without overrides.
        EXPECT_EQ(c.m_indexSign, IndexSign(c, nullptr));
    }
}

TEST_F(ETCellComparatorTest, TheProvidersComparatorWinsForItsTypesOnly)
{
    OverridingProvider provider;
    // The two zeros are placeholders: the helpers return the sign and do not read the expected
    // fields, and the expectation is written out below.
    const CellCase varchar = { "varchar", SQL_VARCHAR, false, "ab", "ac", 0, 0 };
    EXPECT_EQ(1, KeySetSign(varchar, provider));
    EXPECT_EQ(1, IndexSign(varchar, &provider));
    const CellCase integer = { "integer", SQL_INTEGER, false, CellBytesOf(vireo_int32(-1)),
                               CellBytesOf(vireo_int32(1)), 0, 0 };
    // The factory answers null for integers, so -1 still comes before 1 under the overriding
    // provider.
    EXPECT_EQ(-1, KeySetSign(integer, provider));
    EXPECT_EQ(-1, IndexSign(integer, &provider));
}

TEST_F(ETCellComparatorTest, AnUnsupportedTypeRaisesInvalidSqlDataType)
{
    AutoPtr<SqlTypeMetadata> type = CellType(SQL_INTEGER, false);
    // No SQL type 0 exists to make metadata of; the code is what counts.
    type->SetSqlType(0);
    const std::string name =
        SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(0).GetAsUTF8();
    // Round 0 goes through the key set constructor, round 1 through the index factory with no
    // column metadata. Both must end in the same error, raised from the same place.
    for (int use = 0; use < 2; ++use)
    {
        SCOPED_TRACE(use);
        try
        {
            if (0 == use)
            {
                ETKeySet keys({ ETColumnKeyInfo(0, *type, m_binary, true) }, m_defaultProvider, 1);
            }
            else
            {
                ETIndexComparator::CreateCellComparator(*type, nullptr, &m_defaultProvider);
            }
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << "a comparator was made for type 0";
        }
        catch (const SESqlErrorException& e)
        {
            EXPECT_STREQ("HY004", SQLState(e.GetStateKey()).c_str());
            EXPECT_EQ("InvalidSqlDataType", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
            const std::vector<std::string> params = ParamsOf(e);
            // Stops before the indexing below if the count is off. The first parameter is the
            // type's name and the second says where the error was raised.
            ASSERT_EQ(3u, params.size());
            EXPECT_EQ(name, params[0]);
            EXPECT_NE(std::string::npos, params[1].find(CELL_CHOICE_SITE)) << params[1];
        }
    }
}

TEST_F(ETCellComparatorTest, KeySetsRefuseBadNullCollationsAndKeys)
{
    AutoPtr<SqlTypeMetadata> type = CellType(SQL_INTEGER, false);
    const std::string site = "Executor/TemporaryTable/ETKeySet";
    // These values lie between and beyond the accepted ones, which are 0, 1, 2 and 4 in the next
    // test.
    for (vireo_uint32 collation : { 3u, 5u, 0xFFFFFFFFu })
    {
        SCOPED_TRACE(collation);
        ExpectInvalidArgumentAt(
            [&] { ETKeySet keys({ ETColumnKeyInfo(0, *type, m_binary, true) }, m_defaultProvider, collation); },
            site);
    }
    // The collation 0 is valid, so the empty key list is the reason for the refusal.
    ExpectInvalidArgumentAt([&] { ETKeySet keys({}, m_defaultProvider, 0); }, site);
    // A key after a good one: the comparator already made is released.
    ExpectInvalidArgumentAt(
        [&] { ETKeySet keys({ ETColumnKeyInfo(0, *type, m_binary, true), ETColumnKeyInfo() }, m_defaultProvider, 0); },
        site);
}

TEST_F(ETCellComparatorTest, KeySetsPlaceNullsByCollationAndDirection)
{
    AutoPtr<SqlTypeMetadata> type = CellType(SQL_INTEGER, false);
    struct NullCase
    {
        vireo_uint32 m_collation;
        bool m_ascendingNullsFirst;
        bool m_descendingNullsFirst;
    };
    const vireo_int32 one = 1;
    // With 0, NULL acts as the highest value: last in ascending order, first in descending. With 1
    // it acts as the lowest, so both flip. With 2 it comes first and with 4 last, whatever the
    // direction.
    for (const NullCase& c : { NullCase{ 0, false, true }, NullCase{ 1, true, false }, NullCase{ 2, true, true },
                               NullCase{ 4, false, false } })
    {
        SCOPED_TRACE(c.m_collation);
        // Column numbers 3 and 5 differ from the key positions 0 and 1, which would expose a
        // mix-up: Compare takes the position, and the column number is just stored in the key.
        ETKeySet keys({ ETColumnKeyInfo(3, *type, m_binary, true), ETColumnKeyInfo(5, *type, m_binary, false) },
                      m_defaultProvider, c.m_collation);
        ASSERT_EQ(2u, keys.GetKeySet().size());
        EXPECT_EQ(3, keys.GetKeySet()[0].m_column);
        EXPECT_EQ(5, keys.GetKeySet()[1].m_column);
        EXPECT_TRUE(keys.GetKeySet()[0].m_ownsComparator);
        EXPECT_EQ(c.m_ascendingNullsFirst, keys.GetKeySet()[0].m_nullsFirst);
        EXPECT_EQ(c.m_descendingNullsFirst, keys.GetKeySet()[1].m_nullsFirst);
        // The answer is already the final row order. A descending key does not turn the NULL
        // placement round again, so nulls first gives -1 for both keys.
        EXPECT_EQ(c.m_ascendingNullsFirst ? -1 : 1, SignOf(keys.Compare(0, true, nullptr, 0, false, &one, 4)));
        EXPECT_EQ(c.m_descendingNullsFirst ? -1 : 1, SignOf(keys.Compare(1, true, nullptr, 0, false, &one, 4)));
        // Two NULLs are equal in any collation. Their cell pointers are null, so the flags must be
        // looked at before any bytes are read.
        EXPECT_EQ(0, keys.Compare(1, true, nullptr, 0, true, nullptr, 0));
    }
}

TEST_F(ETCellComparatorTest, IndexKeysPutANullSegmentFirst)
{
    AutoPtr<SqlTypeMetadata> integer = CellType(SQL_INTEGER, false);
    AutoPtr<SqlTypeMetadata> varchar = CellType(SQL_VARCHAR, false);
    Vireo::RUR::RURColumnMetadata column(m_binary);
    const SqlTypeMetadata* types[] = { integer.Get(), varchar.Get() };
    // Both segments share one metadata object, as they need nothing from it but the same
    // collation.
    const Vireo::RUR::RURColumnMetadata* columns[] = { &column, &column };
    ETIndexComparator comparator(Span<const SqlTypeMetadata* const>(types, 2),
                                 Span<const Vireo::RUR::RURColumnMetadata* const>(columns, 2), &m_defaultProvider);
    EXPECT_EQ(2u, comparator.GetCellComparatorCount());

    // (integer or NULL, text); an empty string stands for NULL.
    auto key = [](const std::string& in_first, const std::string& in_second) {
        // A segment that is not filled in below stays in its default state, which the key treats
        // as NULL.
        AutoArrayPtr<RURExtIndexKey::SegmentBytes> segments(2);
        const std::string* texts[] = { &in_first, &in_second };
        for (int i = 0; i < 2; ++i)
        {
            if (!texts[i]->empty())
            {
                RURExtIndexKey::SegmentBytes bytes(static_cast<unsigned int>(texts[i]->size()));
                std::memcpy(bytes.Get(), texts[i]->data(), texts[i]->size());
                segments.Get()[i] = std::move(bytes);
            }
        }
        return AutoPtr<RURExtIndexKey>(new RURExtIndexKey(segments));
    };
    const std::string minusOne = CellBytesOf(vireo_int32(-1));
    const std::string two = CellBytesOf(vireo_int32(2));
    // The temporary keys live until the end of the full expression, so dereferencing them inside
    // the call is fine. NULL precedes -1 here, and the texts "z" and "a", which would say the
    // opposite, are not consulted.
    EXPECT_EQ(-1, SignOf(comparator.Compare(*key("", "z"), *key(minusOne, "a"))));
    EXPECT_EQ(1, SignOf(comparator.Compare(*key(minusOne, "a"), *key("", "a"))));
    // Two NULL segments tie, so the texts decide, and they are equal because the trailing blank
    // does not count.
    EXPECT_EQ(0, SignOf(comparator.Compare(*key("", "a"), *key("", "a "))));
    // The first segments settle it, -1 before 2, although "z" sorts after "a". The next check
    // makes them tie, and the second segment decides.
    EXPECT_EQ(-1, SignOf(comparator.Compare(*key(minusOne, "z"), *key(two, "a"))));
    EXPECT_EQ(-1, SignOf(comparator.Compare(*key(two, "a"), *key(two, "b"))));
    // The NULL rule applies to later segments as well, not just to the leading one.
    EXPECT_EQ(-1, SignOf(comparator.Compare(*key(two, ""), *key(two, "a"))));
}
