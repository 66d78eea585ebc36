#ifndef VIREO_SQLENGINE_ETSTOREASSIGNMENT_H
#define VIREO_SQLENGINE_ETSTOREASSIGNMENT_H

#include "RUR/IColumn.h"
#include "SQLEngine/Executor/ETree/Statement/ETStoredLength.h"
#include "Support/SqlData.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // What a column takes of a value an INSERT or UPDATE stores into it, as
    // its own description says: no NULL where it is NOT NULL, a character or
    // binary value within its length (ETStoredLength; a character value whose
    // excess characters are all spaces is cut to the column), an exact
    // numeric at the column's scale within its precision, DECIMAL as NUMERIC.
    // A value is checked whole, before its row is written, so that a
    // statement whose value does not fit changes nothing.
    class ETStoreAssignment
    {
    public:
        // Takes every value.
        ETStoreAssignment();

        explicit ETStoreAssignment(const RUR::IColumn& in_column);

        // Fits the whole value in io_value (in the column's type) or raises
        // at the row and the 1-based column: 23000 for a NULL the column
        // refuses, 22001 for text or bytes that would be lost, 22003 for a
        // number beyond the precision. A cut value is shortened, a number of
        // another scale rescaled, in place.
        void Assign(Support::SqlData& io_value, vireo_int32 in_rowNumber, vireo_int32 in_columnNumber) const;

        // For a value written in pieces (a long value): only whether the
        // column takes NULL, asked of its first piece.
        void CheckNull(const Support::SqlData& in_value, vireo_int32 in_rowNumber, vireo_int32 in_columnNumber) const;

    private:
        ETStoredLength m_length;
        bool m_refusesNull;
        bool m_isExactNumeric;
        vireo_int16 m_precision;
        vireo_int16 m_scale;
    };
}
}

#endif
