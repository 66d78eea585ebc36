// SQLColumns under a UTF-16 application encoding, which is process-wide:
// buffer lengths count the bytes the application receives, at most 4 a
// character of a text column and 2 a code unit of a decimal's digits.

#include <stdlib.h>

#include "Vozoro/TQCatalogFixture.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace
{
    class TQCatalogWidthTest : public VozoroTestHelpers::CatalogTest
    {
    };

    TEST_F(TQCatalogWidthTest, BufferLengthsCountTheBytesOfTheApplicationsEncoding)
    {
        ASSERT_EQ(0, setenv("VIREO_APP_ANSI_ENCODING", "UTF-16LE", 1));
        vireo_wstring::InitializeAppCharEncoding();
        ASSERT_EQ(ENC_UTF16_LE, vireo_wstring::GetAppCharEncoding());
        Post("/catalog", R"json({"catalogs":{"AwsDataCatalog":{"databases":{"sales":{"tables":{"t":{"columns":
            [["v","varchar(300)"],["d","decimal(10,2)"],["s","string"],["i","int"]]}}}}}}})json");
        ASSERT_EQ("", Connect({ { "MetadataRetrievalMethod", "Glue" },
                                { "ConnectionTest", "0" },
                                { "StringColumnLength", "1000" } }));
        AutoPtr<IResult> result =
            Catalog(MDT_COLUMNS, { Text(nullptr), Text("sales"), Text("t"), Text("%") });
        // COLUMN_NAME|...|COLUMN_SIZE|BUFFER_LENGTH|...|CHAR_OCTET_LENGTH as whole rows.
        EXPECT_EQ((std::vector<std::string>{
                      "AwsDataCatalog|sales|t|v|12|varchar|300|1200|<NULL>|<NULL>|1||<NULL>|12|<NULL>|1200|1|YES|0",
                      "AwsDataCatalog|sales|t|d|3|decimal|10|24|2|10|1||<NULL>|3|<NULL>|<NULL>|2|YES|0",
                      "AwsDataCatalog|sales|t|s|12|string|1000|4000|<NULL>|<NULL>|1||<NULL>|12|<NULL>|4000|3|YES|0",
                      "AwsDataCatalog|sales|t|i|4|integer|10|4|0|10|1||<NULL>|4|<NULL>|<NULL>|4|YES|0" }),
                  Rows(*result));
    }
}
