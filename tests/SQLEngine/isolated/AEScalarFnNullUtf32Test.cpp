// The wide encoding of the process-wide type factory stays as a test sets
// it: this program runs on its own, with UTF-32 wide characters.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <vector>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AEBuilder/Value/AEScalarFnMetadataFactory.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

TEST(AEScalarFnNullUtf32Test, NullIsOneUtf32CodeUnit)
{
    Vireo::TestSqlEngine::TestSqlDataEngine engine;
    // Both byte orders are tried, since the size of a code unit must not depend on them.
    for (const EncodingType encoding : { ENC_UTF32_LE, ENC_UTF32_BE })
    {
        // The encoding has to be set before the metadata is made, because the octet length checked
        // below follows from it.
        engine.GetProcessTypeFactory().SetSqlWCharEncoding(encoding);
        AutoPtr<SqlTypeMetadata> result;
        AutoPtr<Vireo::RUR::RURColumnMetadata> column;
        AutoVector<SqlTypeMetadata> args;
        AEScalarFnMetadataFactory::MakeNewMetadata(&engine.GetContext(), vireo_wstring(L"NULL"), SE_FN_NULL, nullptr,
                                                   result, column, args);
        EXPECT_EQ(SQL_WCHAR, result->GetSqlType());
        EXPECT_EQ(1u, result->GetLength());
        // One character of four bytes: the length counts characters and stays 1, while the octet
        // length is 1 * 4 = 4 under UTF-32.
        EXPECT_EQ(4u, result->GetOctetLength());
        // NULL takes no arguments, so no argument metadata is produced.
        EXPECT_TRUE(args.empty());
    }
}
