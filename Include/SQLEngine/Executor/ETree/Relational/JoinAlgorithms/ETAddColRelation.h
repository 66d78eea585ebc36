#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_ETADDCOLRELATION_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_ETADDCOLRELATION_H

#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace RUR
{
    class RURResultSetColumns;
}
namespace Support
{
    class IWarningListener;
}
namespace SQLEngine
{
    class ETValueList;

    // A child's rows followed by the values of a value list evaluated on the
    // child's current row: the hash join's inputs carry their join keys as
    // plain columns this way. Neither the child nor the value list is owned;
    // the wrapper is no tree node, so visitors never reach it.
    class ETAddColRelation : public ETRelationalExpr
    {
    public:
        // The added columns' metadata moves in; the listener is not used.
        ETAddColRelation(ETRelationalExpr& in_relation, ETValueList& in_valueList,
                         Support::AutoPtr<RUR::IColumns> in_columns, Support::IWarningListener& in_warningListener);

        ~ETAddColRelation() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        vireo_uint32 GetChildCount() const override;

        ETNode* GetChild(vireo_uint32 in_index) override;

        Support::vireo_wstring GetLogString() const override;

        void Close() override;

        bool IsOpen() const override;

        void Reset() override;

        // A value list that fails to open closes the child again.
        void Open(const Context& in_context) override;

        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;

        // Built at the first call and kept.
        RUR::IColumns* GetColumns() override;

        vireo_uint16 GetColumnCount() override;

        bool GetDataNeeded(vireo_uint16 in_column) override;

        bool GetRowCount(vireo_uint64& out_rowCount) override;

        bool IsOffsetSupported() override;

        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        // An added column marks nothing.
        bool MarkCell(vireo_uint16 in_column) override;

        bool DoMove(const ETMoveRequest& in_request) override;

        // The child's.
        void PostRowWarnings() override;

        void GetBookmark(unsigned char* out_bookmark) override;

        vireo_uint16 GetBookmarkSize() override;

        bool GotoBookmark(const unsigned char* in_bookmark) override;

    private:
        ETRelationalExpr& m_relation;
        ETValueList& m_valueList;
        Support::AutoPtr<RUR::IColumns> m_valueColumns;
        vireo_uint16 m_colCount;
        Support::AutoPtr<RUR::RURResultSetColumns> m_columns;
    };
}
}

#endif
