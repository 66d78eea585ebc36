#ifndef VIREO_SQLENGINE_ETRESULTSET_H
#define VIREO_SQLENGINE_ETRESULTSET_H

#include <vector>

#include "RUR/IColumns.h"
#include "SQLEngine/Executor/ETResult.h"
#include "SQLEngine/Executor/ETree/ETNodeType.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEQuery;
    class ETNode;
    class ETQuery;
    class ETRelationalExpr;
    class ETRowWarnings;

    // The rows of one query execution, read forward only from the root of
    // the materialized tree. Built closed; SetCursorType reserves the tree's
    // execution memory and opens the root, CloseCursor closes it and frees
    // the memory; it may be opened again. A column whose value is a
    // conversion, or computed from one, is read whole as the cursor moves to
    // its row, so that the conversion's warning (a CAST's cut, 01004 or
    // 01S07) comes with the fetch, where ODBC lets a computation warn, and
    // never from SQLGetData, where 01004 says the caller's buffer was too
    // small; its reads are served from that value. The operators below that
    // keep rows tag them with their warnings (ETRowWarnings), posted again
    // as the cursor moves to a row made of them.
    class ETResultSet : public ETResult
    {
    public:
        // A null query or tree fails the assertion. Keeps a reference to the
        // tree and builds the columns from the query; an owned query (a
        // clone made for this parameter set) is deleted with the result set,
        // or at once when construction fails.
        // With the statement's ETRowWarnings (borrowed), the execution and
        // each fetch post each of their warnings once.
        ETResultSet(AEQuery* in_aeQuery, bool in_ownsAEQuery, Support::SharedPtr<ETQuery> in_etQuery,
                    ETRowWarnings* in_rowWarnings = nullptr);

        ~ETResultSet() override;

        // A failed close still frees the memory; the error passes on.
        void CloseCursor() override;

        using ETResult::RetrieveData;

        // Through the root, or from the value read as the cursor moved; true
        // when more of the value remains.
        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override;

        void MarkCell(vireo_uint16 in_column) override;

        RUR::ResultType GetResultType() override;

        // True exactly when the root knows its row count.
        bool HasRowCount() override;

        using ETResult::GetRowCount;

        bool GetRowCount(vireo_uint64& out_rowCount) override;

        // Stays owned by the result set.
        RUR::IColumns* GetSelectColumns() override;

        // Reserves the memory, then opens the root with a context of this
        // cursor type; a failed open frees the memory and passes on.
        void SetCursorType(RUR::RURCursorType in_cursorType) override;

        // Only while open (else SEInvalidOperationException "Move") and only
        // RUR_DIR_NEXT (else RURException "ResultSetTraverseDirNotSupported"
        // with the direction). Reads the values of the columns that convert,
        // and posts the tags of the kept rows the new row is made of.
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

        // SELECT CURSOR.
        const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override;

        ETResultSet* GetAsResultSet() override;

    private:
        ETResultSet(const ETResultSet&) = delete;
        ETResultSet& operator=(const ETResultSet&) = delete;

        // The root's columns whose value converts, not of a long type of
        // unbounded length (read whole at each row): a projection's value
        // with a conversion in it, or one that reads a column from below
        // once a conversion is below, and under another root every column
        // once one is below it.
        void FindConvertingColumns();

        static bool HasNode(ETNode& in_node, ETNodeType in_type);

        // The move and the reads of the row's values and its kept rows' tags.
        bool MoveToRow(vireo_int32 in_offset);

        // Per column: null, or the request that holds the row's value.
        std::vector<Support::AutoPtr<Support::DataRequest>> m_heldValues;

        AEQuery* m_aeQuery;
        bool m_ownsAEQuery;
        Support::SharedPtr<ETQuery> m_etQuery;
        ETRelationalExpr* m_etRelExpr;
        Support::AutoPtr<RUR::IColumns> m_selectColumns;
        bool m_isOpen;
        ETRowWarnings* m_rowWarnings;
        // Whether an operator below keeps tagged rows.
        bool m_postsRowWarnings;
    };
}
}

#endif
