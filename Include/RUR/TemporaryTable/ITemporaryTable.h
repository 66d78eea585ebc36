#ifndef VIREO_RUR_TEMPORARYTABLE_ITEMPORARYTABLE_H
#define VIREO_RUR_TEMPORARYTABLE_ITEMPORARYTABLE_H

#include "RUR/IResult.h"

namespace Vireo
{
namespace RUR
{
    // A result that is filled row by row: AppendRow, then WriteData per cell
    // of the appended row; read back with Move and RetrieveData.
    class ITemporaryTable : public IResult
    {
    public:
        // The directions a temporary table's cursor takes besides next.
        static const vireo_int32 DIR_FIRST = 0;
        static const vireo_int32 DIR_LAST = 1;
        static const vireo_int32 DIR_PRIOR = 3;
        static const vireo_int32 DIR_ABSOLUTE = 4;
        static const vireo_int32 DIR_RELATIVE = 6;

        virtual void AppendRow() = 0;

        // Writes one cell of the current row from the byte offset; false.
        virtual bool WriteData(vireo_uint16 in_column, Support::SqlData* in_sqlData, vireo_uint32 in_offset) = 0;
    };
}
}

#endif
