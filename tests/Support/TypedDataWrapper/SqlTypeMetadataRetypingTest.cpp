/*
 * Covers what happens to a metadata object after its creation: being given another SQL type,
 * changing sign, being set up by a single type group, being customized by a derived factory and
 * being cloned. Most tests create an object through the fixture, disturb its fields, run one
 * operation of the factory or the object, and then check which fields were reset and which
 * survived. Refusals are checked too, including the state an object is left in after the
 * exception. The factory and utilities come from the fixture, except where a test derives its own
 * factory.
 */
#include <sql.h>
#include <sqlext.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/IConversionFlagsSource.h"
#include "Support/InvalidOperationException.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/SupportException.h"
#include "MetadataTestHelpers.h"

using namespace Vireo::Support;

namespace
{
    // Same fixture class as in the factory tests but another alias, which keeps these tests in a
    // suite of their own.
    typedef TypedDataTestHelpers::MetadataFactoryTest RetypingTest;

    // Runs the action and checks the refusal it must raise. An exception of another type is not
    // caught here and reaches gtest as a failure of the calling test.
    void ExpectTypeNotSupported(const std::function<void()>& in_action, const char* in_name,
                                const char* in_code)
    {
        try
        {
            in_action();
            // Not fatal, unlike FAIL(), so the caller goes on to check the state of the object.
            ADD_FAILURE() << "accepted";
        }
        catch (const SupportException& e)
        {
            EXPECT_EQ("SQLTypeNotSupported", e.GetMessageKeyOrText().GetAsUTF8());
            // Ends only this helper when the count is wrong, before the parameters are indexed;
            // the calling test continues.
            ASSERT_EQ(2u, e.GetMessageParams().size());
            EXPECT_EQ(in_name, e.GetMessageParams()[0].GetAsUTF8());
            EXPECT_EQ(in_code, e.GetMessageParams()[1].GetAsUTF8());
        }
    }
}

TEST_F(RetypingTest, DefaultsKeepWhatTheNewTypesGroupKeeps)
{
    // Each row gives the state expected after an object with length 100, precision 7 and scale 3
    // has been retyped. A value of 100, 7 or 3 was therefore kept, and another one is a default of
    // the new type: DOUBLE loses the 7 and gets 53 but keeps the scale.
    const struct
    {
        const char* m_name;
        vireo_int16 m_sqlType;
        vireo_uint64 m_length;
        vireo_int16 m_precision;
        vireo_int16 m_scale;
        ZUZType m_zuzType;
        ZUZBufferOwnership m_ownership;
    } cases[] = {
        // Length, precision and scale.
        { "WVARCHAR", SQL_WVARCHAR, 100, 7, 3, ZUZ_SQL_WVARCHAR, ZUZ_BUFFER_ATTACHED },
        { "LONGVARCHAR", SQL_LONGVARCHAR, 100, 7, 3, ZUZ_SQL_LONGVARCHAR, ZUZ_BUFFER_ATTACHED },
        { "BIT", SQL_BIT, 100, 7, 3, ZUZ_SQL_BIT, ZUZ_BUFFER_OWNED },
        { "TINYINT", SQL_TINYINT, 100, 7, 3, ZUZ_SQL_UTINYINT, ZUZ_BUFFER_OWNED },
        { "BIGINT", SQL_BIGINT, 100, 7, 3, ZUZ_SQL_SBIGINT, ZUZ_BUFFER_OWNED },
        // Scale.
        { "VARCHAR", SQL_VARCHAR, 1, 0, 3, ZUZ_SQL_VARCHAR, ZUZ_BUFFER_ATTACHED },
        { "BINARY", SQL_BINARY, 1, 0, 3, ZUZ_SQL_BINARY, ZUZ_BUFFER_ATTACHED },
        { "DOUBLE", SQL_DOUBLE, 0, 53, 3, ZUZ_SQL_DOUBLE, ZUZ_BUFFER_OWNED },
        { "GUID", SQL_GUID, 0, 0, 3, ZUZ_SQL_GUID, ZUZ_BUFFER_OWNED },
        { "INTERVAL_SECOND", SQL_INTERVAL_SECOND, 0, 6, 3, ZUZ_SQL_INTERVAL_SECOND, ZUZ_BUFFER_OWNED },
        // Length.
        { "TYPE_TIMESTAMP", SQL_TYPE_TIMESTAMP, 100, 6, 0, ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_BUFFER_OWNED },
        { "DATE", SQL_DATE, 100, 0, 0, ZUZ_SQL_TYPE_DATE, ZUZ_BUFFER_OWNED },
        // Nothing.
        { "DECIMAL", SQL_DECIMAL, 0, 38, 0, ZUZ_SQL_DECIMAL, ZUZ_BUFFER_OWNED },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // A new object for each row, so what one retyping leaves behind cannot affect the next. It
        // starts attached to show that only the character and binary types keep that; the others
        // switch to an owned buffer.
        const std::unique_ptr<SqlTypeMetadata> m = Create(SQL_VARCHAR, false, ZUZ_BUFFER_ATTACHED);
        m->SetLength(100);
        m->SetPrecision(7);
        m->SetScale(3);
        // Differs from the default so that the reset to 0, expected for each new type, can be
        // seen.
        m->SetUserDataType(5);
        m_factory.SetTypeDefaults(c.m_sqlType, *m);
        EXPECT_EQ(c.m_sqlType, m->GetSqlType());
        EXPECT_EQ(c.m_zuzType, m->GetZUZType());
        EXPECT_EQ(c.m_length, m->GetLength());
        EXPECT_EQ(c.m_precision, m->GetPrecision());
        EXPECT_EQ(c.m_scale, m->GetScale());
        EXPECT_EQ(c.m_ownership, m->GetBufferOwnership());
        EXPECT_EQ(0, m->GetUserDataType());
    }
}

// Creation takes the sign from its argument, while SetTypeDefaults has no such argument and uses
// the standard sign of the type, which is unsigned for TINYINT. The same code thus gives a display
// size of 4 by one route and 3 by the other, as the minus sign is no longer needed.
TEST_F(RetypingTest, TinyintSignDependsOnTheRoute)
{
    const std::unique_ptr<SqlTypeMetadata> created = Create(SQL_TINYINT, false);
    EXPECT_EQ(ZUZ_SQL_STINYINT, created->GetZUZType());
    EXPECT_EQ(4u, created->GetDisplaySize());
    EXPECT_EQ("STINYINT", created->GetLocalTypeName().GetAsUTF8());

    m_factory.SetTypeDefaults(SQL_TINYINT, *created);
    EXPECT_EQ(ZUZ_SQL_UTINYINT, created->GetZUZType());
    EXPECT_EQ(3u, created->GetDisplaySize());
    EXPECT_EQ("UTINYINT", created->GetLocalTypeName().GetAsUTF8());
    EXPECT_TRUE(created->IsUnsigned());

    EXPECT_TRUE(m_factory.GetStandardSignednessDefaults(SQL_TINYINT));
    EXPECT_FALSE(m_factory.GetStandardSignednessDefaults(SQL_SMALLINT));
    // False although a VARCHAR object reports IsUnsigned() as true, so this answer is not a
    // forecast of that flag.
    EXPECT_FALSE(m_factory.GetStandardSignednessDefaults(SQL_VARCHAR));
}

// SetTypeDefaults is not all or nothing: it throws only after it has altered the object. A caller
// that catches the exception must not assume that the old type is still in place.
TEST_F(RetypingTest, CodeZeroResetsToTheUnknownRowThenIsRefused)
{
    const std::unique_ptr<SqlTypeMetadata> m = Create(SQL_INTEGER);
    m->SetLength(50);
    // Code 0 is refused here although Create(0) succeeds. The length of 50 set above is replaced
    // by 1, the value in the unknown row.
    ExpectTypeNotSupported([&] { m_factory.SetTypeDefaults(0, *m); }, "UNKNOWN", "0");
    EXPECT_EQ(0, m->GetSqlType());
    EXPECT_EQ(ZUZ_SQL_NOTYPE, m->GetZUZType());
    EXPECT_EQ(1, m->GetPrecision());
    EXPECT_EQ(1u, m->GetLength());
    EXPECT_TRUE(m->IsUnsigned());
    EXPECT_FALSE(m->IsIntegerType());
    EXPECT_TRUE(m->GetTypeName().GetAsUTF8().empty());
    EXPECT_TRUE(m->GetLocalTypeName().GetAsUTF8().empty());

    // A code without a row: the type, flags and codes are already replaced.
    const std::unique_ptr<SqlTypeMetadata> other = Create(SQL_TYPE_DATE);
    ExpectTypeNotSupported([&] { m_factory.SetTypeDefaults(14, *other); }, "UNKNOWN", "14");
    EXPECT_EQ(14, other->GetSqlType());
    EXPECT_FALSE(other->IsDatetimeType());
    // As a date the object had interval code 1 and verbose type 9; now they are 0 and the new code
    // itself.
    EXPECT_EQ(0, other->GetIntervalCode());
    EXPECT_EQ(14, other->GetVerboseType());
    // The lowest 16-bit value shows that the code is written into the message with its sign.
    ExpectTypeNotSupported([&] { Create(-32768); }, "UNKNOWN", "-32768");
}

// Starts signed, goes to unsigned and back, and checks that the ZUZ type, sizes and local name
// follow. Only BIGINT has a column size that depends on the sign, 20 against 19.
TEST_F(RetypingTest, SignChangesOfEachIntegerType)
{
    const struct
    {
        vireo_int16 m_sqlType;
        ZUZType m_unsignedType;
        vireo_uint64 m_unsignedColumn;
        vireo_uint64 m_unsignedDisplay;
        const char* m_unsignedName;
        ZUZType m_signedType;
        vireo_uint64 m_signedColumn;
        vireo_uint64 m_signedDisplay;
        const char* m_signedName;
    } cases[] = {
        { SQL_TINYINT, ZUZ_SQL_UTINYINT, 3, 3, "UTINYINT", ZUZ_SQL_STINYINT, 3, 4, "STINYINT" },
        { SQL_SMALLINT, ZUZ_SQL_USMALLINT, 5, 5, "USMALLINT", ZUZ_SQL_SSMALLINT, 5, 6, "SSMALLINT" },
        { SQL_INTEGER, ZUZ_SQL_UINTEGER, 10, 10, "UINTEGER", ZUZ_SQL_SINTEGER, 10, 11, "SINTEGER" },
        { SQL_BIGINT, ZUZ_SQL_UBIGINT, 20, 20, "UBIGINT", ZUZ_SQL_SBIGINT, 19, 20, "SBIGINT" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_unsignedName);
        const std::unique_ptr<SqlTypeMetadata> m = Create(c.m_sqlType, false);
        m->SetIsUnsigned(true);
        EXPECT_TRUE(m->IsUnsigned());
        EXPECT_EQ(c.m_unsignedType, m->GetZUZType());
        EXPECT_EQ(c.m_unsignedColumn, m->GetColumnSize());
        EXPECT_EQ(c.m_unsignedDisplay, m->GetDisplaySize());
        EXPECT_EQ(c.m_unsignedName, m->GetLocalTypeName().GetAsUTF8());

        // The same flag again changes nothing, not even a size set since.
        m->SetDisplaySize(99);
        m->SetIsUnsigned(true);
        EXPECT_EQ(99u, m->GetDisplaySize());

        // A real change of sign, unlike the repeated call, replaces the 99: INTEGER returns to a
        // display size of 11.
        m->SetIsUnsigned(false);
        EXPECT_FALSE(m->IsUnsigned());
        EXPECT_EQ(c.m_signedType, m->GetZUZType());
        EXPECT_EQ(c.m_signedColumn, m->GetColumnSize());
        EXPECT_EQ(c.m_signedName, m->GetLocalTypeName().GetAsUTF8());
        if (SQL_BIGINT != c.m_sqlType)
        {
            EXPECT_EQ(c.m_signedDisplay, m->GetDisplaySize());
        }
        else
        {
            // For BIGINT the precision is checked here in place of the display size; it ends at
            // 19, like the signed column size.
            EXPECT_EQ(19, m->GetPrecision());
        }
    }

    // Other types only record the flag.
    const std::unique_ptr<SqlTypeMetadata> text = Create(SQL_VARCHAR);
    // A real change, as a new VARCHAR reports true, yet its type and name stay as they were.
    text->SetIsUnsigned(false);
    EXPECT_FALSE(text->IsUnsigned());
    EXPECT_EQ(ZUZ_SQL_VARCHAR, text->GetZUZType());
    EXPECT_EQ("VARCHAR", text->GetLocalTypeName().GetAsUTF8());
}

// One object passes through four groups in turn, so each setup must also overwrite what the one
// before it left, such as the interval flag once the type becomes DECIMAL.
TEST_F(RetypingTest, GroupSetupsCanBeAppliedOnTheirOwn)
{
    const std::unique_ptr<SqlTypeMetadata> m = Create(0);
    // The type has to be set first: the setup receives nothing but the object, and the sizes
    // depend on the type, 18 for this one but 9 for INTERVAL_SECOND.
    m->SetSqlType(SQL_INTERVAL_DAY_TO_SECOND);
    m_factory.SetupSecondIntervalMetadata(*m);
    EXPECT_TRUE(m->IsIntervalType());
    EXPECT_EQ(18u, m->GetColumnSize());
    EXPECT_EQ(19u, m->GetDisplaySize());
    EXPECT_EQ(34u, m->GetOctetLength());

    m->SetSqlType(SQL_INTERVAL_HOUR_TO_MINUTE);
    // Brings the precision down from the 6 of the previous group to 0. The column size is 2 digits
    // of hours plus 3 characters for the colon and minutes.
    m_factory.SetupNoSecondIntervalMetadata(*m);
    EXPECT_EQ(0, m->GetPrecision());
    EXPECT_EQ(5u, m->GetColumnSize());

    m->SetSqlType(SQL_DECIMAL);
    m_factory.SetupDecimalNumericMetadata(*m);
    EXPECT_FALSE(m->IsIntervalType());
    EXPECT_TRUE(m->IsExactNumericType());
    EXPECT_EQ(136u, m->GetOctetLength());
    EXPECT_FALSE(m->IsUnsigned());

    m->SetSqlType(SQL_FLOAT);
    m_factory.SetupDoubleFloatMetadata(*m);
    EXPECT_TRUE(m->IsApproximateNumericType());
    EXPECT_EQ(53, m->GetPrecision());
    EXPECT_EQ(8u, m->GetOctetLength());
    EXPECT_EQ(2, m->GetNumPrecRadix());
}

// Each hook tells the base factory whether it dealt with the request: a null pointer or false
// leaves the work to the standard rows, and a pointer or true ends it there.
TEST_F(RetypingTest, DerivedFactoriesDecideThroughTheHooks)
{
    struct CustomFactory : SqlTypeMetadataFactory
    {
        explicit CustomFactory(SqlDataTypeUtilities* in_utilities) :
            SqlTypeMetadataFactory(in_utilities, ENC_UTF8, ENC_UTF16_LE)
        {
        }

        SqlTypeMetadata* CreateNewCustomSqlTypeMetadata(vireo_int16 in_sqlType, bool,
                                                        ZUZBufferOwnership) override
        {
            if (1000 != in_sqlType)
            {
                return nullptr;
            }
            // Ownership passes to the caller through the base factory; the test wraps the result
            // in a unique_ptr. The object is tied to this factory, which therefore has to outlive
            // it.
            SqlTypeMetadata* custom = new SqlTypeMetadata(*this);
            custom->SetSqlType(1000);
            custom->SetZUZType(ZUZ_SQL_CUSTOM);
            return custom;
        }

        bool SetCustomTypeDefaults(vireo_int16 in_sqlType, SqlTypeMetadata& io_metadata) override
        {
            if (1000 != in_sqlType)
            {
                return false;
            }
            // Sets the type code and nothing else, so that the test can see that the base class
            // adds no defaults of its own after a hook returns true.
            io_metadata.SetSqlType(1000);
            return true;
        }

        bool SetCustomTypeSign(SqlTypeMetadata&, bool) override
        {
            // Counted whether or not the hook claims the change, so the test can tell being asked
            // from taking over.
            ++m_signCalls;
            return m_handleSign;
        }

        int m_signCalls = 0;
        bool m_handleSign = false;
    };

    CustomFactory factory(&m_utilities);
    const std::unique_ptr<SqlTypeMetadata> custom(
        factory.CreateNewSqlTypeMetadata(1000, false, ZUZ_BUFFER_OWNED));
    EXPECT_EQ(ZUZ_SQL_CUSTOM, custom->GetZUZType());

    const std::unique_ptr<SqlTypeMetadata> m(
        factory.CreateNewSqlTypeMetadata(SQL_INTEGER, false, ZUZ_BUFFER_OWNED));
    factory.SetTypeDefaults(1000, *m);
    EXPECT_EQ(1000, m->GetSqlType());
    // The ZUZ type of the former INTEGER remains, because the hook claimed the request and did not
    // touch it.
    EXPECT_EQ(ZUZ_SQL_SINTEGER, m->GetZUZType());

    const std::unique_ptr<SqlTypeMetadata> integer(
        factory.CreateNewSqlTypeMetadata(SQL_INTEGER, false, ZUZ_BUFFER_OWNED));
    // Switched on only after the object exists, so that its creation still went through the
    // standard sign handling.
    factory.m_handleSign = true;
    // Taken as a baseline, so calls made while the objects were created do not count.
    const int before = factory.m_signCalls;
    integer->SetIsUnsigned(true);
    EXPECT_EQ(before + 1, factory.m_signCalls);
    // The hook claimed the change but did nothing, so the object still has its signed ZUZ type.
    EXPECT_EQ(ZUZ_SQL_SINTEGER, integer->GetZUZType());
}

TEST_F(RetypingTest, CloneCopiesEveryFieldAndStaysIndependent)
{
    // A minimal source whose address is all that matters here: the clone must report this very
    // object.
    struct NoFlags : IConversionFlagsSource
    {
        bool ShouldNumericToStringKeepLeadingZero() override { return false; }
    } flags;
    m_factory.AssociateConversionFlagsSource(flags);
    const std::unique_ptr<SqlTypeMetadata> m = Create(SQL_WVARCHAR, false, ZUZ_BUFFER_ATTACHED);
    m->SetLength(40);
    m->SetOctetLength(7);
    // Values unlike any default or derived one, so that a field missed by the copy would show up
    // as a difference.
    m->SetColumnSize(11);
    m->SetDisplaySize(12);
    m->SetDataSourceType(13);
    m->SetUserDataType(14);
    m->SetDataTypeVersion(15);
    m->SetScale(2);
    m->SetPrecision(9);
    m->SetIsFixedPrecScale(true);
    m->SetHasKnownLength(false);
    m->SetLiteralPrefix(vireo_wstring(L"N'"));
    m->SetLiteralSuffix(vireo_wstring(L"'!"));
    m->SetLocalTypeName(vireo_wstring(L"LOCAL"));
    m->SetTypeName(vireo_wstring(L"NAME"));

    const std::unique_ptr<SqlTypeMetadata> clone(m->Clone());
    // Altered after cloning: if the two objects shared their data, the clone would show 1 and
    // CHANGED instead of 40 and NAME.
    m->SetLength(1);
    m->SetTypeName(vireo_wstring(L"CHANGED"));

    EXPECT_EQ(&m->GetFactory(), &clone->GetFactory());
    EXPECT_EQ(&flags, clone->GetConversionFlagsSource());
    EXPECT_EQ(SQL_WVARCHAR, clone->GetSqlType());
    EXPECT_EQ(ZUZ_SQL_WVARCHAR, clone->GetZUZType());
    EXPECT_EQ(40u, clone->GetLength());
    EXPECT_EQ(7u, clone->GetOctetLength());
    // The 11 stored above does not show, since the column size of a character type follows its
    // length of 40. The BIT object below returns its stored 11.
    EXPECT_EQ(40u, clone->GetColumnSize());
    EXPECT_EQ(13, clone->GetDataSourceType());
    EXPECT_EQ(14, clone->GetUserDataType());
    EXPECT_EQ(15, clone->GetDataTypeVersion());
    EXPECT_EQ(2, clone->GetScale());
    EXPECT_EQ(9, clone->GetPrecision());
    EXPECT_TRUE(clone->IsFixedPrecScale());
    EXPECT_FALSE(clone->HasKnownLength());
    EXPECT_TRUE(clone->IsWideType());
    EXPECT_TRUE(clone->IsWideCharacterType());
    EXPECT_EQ(ZUZ_BUFFER_ATTACHED, clone->GetBufferOwnership());
    EXPECT_EQ(ENC_UTF16_LE, clone->GetEncoding());
    EXPECT_EQ("N'", clone->GetLiteralPrefix().GetAsUTF8());
    EXPECT_EQ("'!", clone->GetLiteralSuffix().GetAsUTF8());
    EXPECT_EQ("LOCAL", clone->GetLocalTypeName().GetAsUTF8());
    EXPECT_EQ("NAME", clone->GetTypeName().GetAsUTF8());

    // A clone of a non-character type keeps its stored sizes too.
    const std::unique_ptr<SqlTypeMetadata> bit = Create(SQL_BIT);
    bit->SetColumnSize(11);
    bit->SetDisplaySize(12);
    const std::unique_ptr<SqlTypeMetadata> bitClone(bit->Clone());
    EXPECT_EQ(11u, bitClone->GetColumnSize());
    EXPECT_EQ(12u, bitClone->GetDisplaySize());
    EXPECT_EQ(1u, bitClone->GetOctetLength());
}

TEST_F(RetypingTest, NoCustomFields)
{
    const std::unique_ptr<SqlTypeMetadata> m = Create(SQL_INTEGER);
    const std::unique_ptr<SqlTypeMetadata> other = Create(SQL_CHAR);
    EXPECT_TRUE(m->GetCustomFields().empty());
    // Compares addresses: both objects, though of different types, return the same empty
    // collection, so a reference from one is not private to it.
    EXPECT_EQ(&m->GetCustomFields(), &other->GetCustomFields());

    const struct
    {
        const char* m_operation;
        // Wrapping the calls lets one loop check both operations. The lambdas capture m by
        // reference, so m has to live as long as the array.
        std::function<void()> m_call;
    } cases[] = {
        { "TypeMetadata::SetField", [&] { m->SetField(1, AutoPtr<AttributeData>()); } },
        { "TypeMetadata::GetField", [&] { m->GetField(7); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_operation);
        try
        {
            c.m_call();
            ADD_FAILURE() << "accepted";
        }
        catch (const InvalidOperationException& e)
        {
            EXPECT_EQ("InvalidOperation", e.GetMessageKeyOrText().GetAsUTF8());
            const std::vector<vireo_wstring>& params = e.GetMessageParams();
            ASSERT_EQ(3u, params.size());
            EXPECT_EQ(c.m_operation, params[0].GetAsUTF8());
            EXPECT_EQ("TypedDataWrapper/TypeMetadata", params[1].GetAsUTF8());
            // The number must parse and be positive, but its value is not fixed, so the test does
            // not depend on it.
            EXPECT_LT(0, std::stoi(params[2].GetAsUTF8()));
        }
    }
}
