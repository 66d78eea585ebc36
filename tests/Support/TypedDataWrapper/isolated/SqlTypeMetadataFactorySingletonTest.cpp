/*
 * Checks a type metadata factory built without arguments before and after the process-wide type
 * utilities are installed: its encoding getters answer at once, but creating metadata throws until
 * an instance has been set.
 */
#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::Support;

// A factory without utilities of its own falls back to the process-wide
// instance, which this program installs once.
TEST(SqlTypeMetadataFactorySingleton, NeedsTheInstalledUtilities)
{
    SqlTypeMetadataFactory factory;
    EXPECT_EQ(vireo_wstring::GetDatabaseCharEncoding(), factory.GetSqlCharEncoding());
    EXPECT_EQ(vireo_wstring::GetDatabaseWCharEncoding(), factory.GetSqlWCharEncoding());
    EXPECT_EQ(nullptr, factory.GetConversionFlagsSource());
    try
    {
        delete factory.CreateNewSqlTypeMetadata(SQL_INTEGER, false, ZUZ_BUFFER_OWNED);
        FAIL() << "created without type utilities";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string::npos, std::string(e.what()).find(": s_instance")) << e.what();
    }

    // The factory built before this point now succeeds, so it looks the utilities up when metadata
    // is created and does not fix them in its constructor.
    SingletonWrapperT<SqlDataTypeUtilities>::SetInstance(new SqlDataTypeUtilities());
    const std::unique_ptr<SqlTypeMetadata> m(
        factory.CreateNewSqlTypeMetadata(SQL_INTEGER, false, ZUZ_BUFFER_OWNED));
    EXPECT_EQ(ZUZ_SQL_SINTEGER, m->GetZUZType());
    EXPECT_EQ(SQL_INTEGER, m->GetVerboseType());
}
