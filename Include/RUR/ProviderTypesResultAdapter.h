#ifndef VIREO_RUR_PROVIDERTYPESRESULTADAPTER_H
#define VIREO_RUR_PROVIDERTYPESRESULTADAPTER_H

#include <map>
#include <utility>
#include <vector>

#include "RUR/ColumnsMetadataAdapter.h"
#include "RUR/SchemaResultAdapter.h"
#include "Support/AutoArrayPtr.h"

namespace Vireo
{
namespace RUR
{
    // The type-information result as the PROVIDER_TYPES rowset. Rowsets of
    // this kind are keyed by OLE DB type code, which several SQL types share,
    // and mark one best match per code; so every row is read and converted
    // when the result is taken, and a forward-only cursor of its own serves
    // the rows that the DATA_TYPE and BEST_MATCH restrictions select.
    class ProviderTypesResultAdapter : public SchemaResultAdapter
    {
    public:
        // A restriction that is not given restricts nothing.
        ProviderTypesResultAdapter(bool in_hasDataType, vireo_uint16 in_dataType,
                                   bool in_hasBestMatch, bool in_bestMatch);

        ~ProviderTypesResultAdapter() override;

        void CloseCursor() override;

        void SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded) override;

        bool GetDataNeeded(vireo_uint16 in_column) override;

        // From the offset, at most in_maxSize bytes; with RETRIEVE_ALL_DATA
        // the rest of the value from the offset.
        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override;
        using IResult::RetrieveData;

        // Not supported: fails an assertion.
        void MarkCell(vireo_uint16 in_column) override;

        ResultType GetResultType() override;

        bool HasRowCount() override;

        // The number of rows Move delivers.
        using IResult::GetRowCount;
        bool GetRowCount(vireo_uint64& out_rowCount) override;

        IColumns* GetSelectColumns() override;

        // Forward only; starts over from the first row of the range.
        void SetCursorType(RURCursorType in_cursorType) override;

        void SetFetchRowsetSize(vireo_uint32 in_rowsetSize) override;

        // Next only; the offset is ignored.
        bool Move(RURDirection in_direction, vireo_int32 in_offset) override;

        // Loads and converts every row, chooses the best matches and selects
        // the range; the cursor then stands before its first row. The result
        // must have the 21 columns of the OLE DB type-information list.
        void TakeResult(Support::AutoPtr<IResult> in_result) override;

        void InitializeColumnsAdapter();

        void LoadResultData();

    private:
        // (OLE DB type code, not the best match): the best match of a code
        // sorts before its other rows.
        typedef std::pair<vireo_uint16, bool> RowKey;

        // One cell per column; a null array is NULL.
        typedef std::vector<Support::AutoArrayPtr<unsigned char>> Row;

        typedef std::multimap<RowKey, Row> Rows;

        bool IsDelivered(Rows::const_iterator in_row) const;

        void StoreRow(vireo_int16 in_sqlType, vireo_uint16 in_typeCode, bool in_isCandidate,
                      Row& io_row, vireo_int16* io_groupBest);

        Rows m_rows;
        Rows::iterator m_begin;
        Rows::iterator m_end;
        Rows::iterator m_current;
        std::vector<bool> m_dataNeeded;
        bool m_isStarted;
        const bool m_hasDataType;
        const vireo_uint16 m_dataType;
        const bool m_hasBestMatch;
        const bool m_bestMatch;
        Support::AutoPtr<ColumnsMetadataAdapter> m_selectColumns;
    };
}
}

#endif
