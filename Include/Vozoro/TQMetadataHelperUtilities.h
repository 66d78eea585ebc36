#ifndef VIREO_VOZORO_TQMETADATAHELPERUTILITIES_H
#define VIREO_VOZORO_TQMETADATAHELPERUTILITIES_H

#include <string>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class RURMetadataFilter;
}

namespace Vozoro
{
    // What the catalog sources report for a column's SQL type, and the test
    // of one catalog name against a catalog-function argument.
    class TQMetadataHelperUtilities
    {
    public:
        // COLUMN_SIZE of a column. The precision counts for SQL_DECIMAL only,
        // the character length for the character types and the binary length
        // for SQL_VARBINARY. Any other type raises "TQInvalidSqlType".
        static vireo_int32 GetColumnSize(vireo_int16 in_sqlType, vireo_int16 in_precision,
                                         vireo_int32 in_charLength, vireo_int32 in_binaryLength);

        // DECIMAL_DIGITS of a column: 0 for the integers, the scale for the
        // exact numbers, the 3 fraction digits of a time or time stamp; false
        // (NULL) for every other type.
        static bool GetDecimalDigits(vireo_int16 in_sqlType, vireo_int16 in_scale, vireo_int16& out_digits);

        // BUFFER_LENGTH (and CHAR_OCTET_LENGTH) of a column, the bytes
        // SQL_C_DEFAULT transfers: a character length times the most bytes a
        // character takes in the encoding it is delivered in (the
        // application's for the narrow types, the driver manager's for the
        // wide ones), a decimal's digits, sign and point times the code-unit
        // size of the application's encoding, both read at each call; binary
        // lengths are byte counts already and stay as they are. Results
        // above 2,147,483,647 are capped there. Any other type raises
        // "TQInvalidSqlType".
        static vireo_int32 GetBufferLength(vireo_int16 in_sqlType, vireo_int16 in_precision,
                                           vireo_int32 in_charLength, vireo_int32 in_binaryLength);

        // Loads the name, as UTF-8, into the filter's candidate value and
        // answers the filter's verdict. The filter is written although it is
        // const: afterwards it holds this name, so one filter must not be
        // tested from two threads at once.
        static bool isMetdataFilterMatched(const RUR::RURMetadataFilter& in_filter, std::string in_name);

    private:
        TQMetadataHelperUtilities() = delete;
    };
}
}

#endif
