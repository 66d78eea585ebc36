#ifndef VIREO_TESTS_TESTVALUESROW_H
#define VIREO_TESTS_TESTVALUESROW_H

#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // The one row of a VALUES list as a relation: column i is value node i,
    // read in whatever type the reader's request asks. It tells its row
    // count (1). Opening opens the values; a reset stands before the row
    // again. It has no column descriptions (GetColumn raises
    // std::logic_error) and no bookmarks. A visitor sees it through
    // DefaultVisit.
    class TestValuesRow : public SQLEngine::ETRelationalExpr
    {
    public:
        // A null list raises std::logic_error.
        explicit TestValuesRow(Support::AutoPtr<SQLEngine::ETValueList> in_values);

        ~TestValuesRow() override;

        void AcceptVisitor(SQLEngine::ETNodeVisitor* in_visitor) override;
        SQLEngine::ETNodeType GetNodeType() const override;
        vireo_uint32 GetChildCount() const override;
        // The value list.
        SQLEngine::ETNode* GetChild(vireo_uint32 in_index) override;
        // "TestValuesRow".
        Support::vireo_wstring GetLogString() const override;

        void Open(const Context& in_context) override;
        void Close() override;
        bool IsOpen() const override;
        void Reset() override;
        bool DoMove(const SQLEngine::ETMoveRequest& in_request) override;

        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;
        RUR::IColumns* GetColumns() override;
        vireo_uint16 GetColumnCount() override;
        bool GetRowCount(vireo_uint64& out_rowCount) override;
        bool IsOffsetSupported() override;
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;
        bool MarkCell(vireo_uint16 in_column) override;

        vireo_uint16 GetBookmarkSize() override;
        void GetBookmark(unsigned char* out_bookmark) override;
        bool GotoBookmark(const unsigned char* in_bookmark) override;

    private:
        Support::AutoPtr<SQLEngine::ETValueList> m_values;
        bool m_isOpen;
        // Moves made since the open or the reset: 1 stands on the row.
        int m_moves;
    };
}
}

#endif
