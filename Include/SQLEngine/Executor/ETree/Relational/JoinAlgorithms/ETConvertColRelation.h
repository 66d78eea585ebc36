#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_ETCONVERTCOLRELATION_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_ETCONVERTCOLRELATION_H

#include <vector>

#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"

namespace Vireo
{
namespace RUR
{
    class RURResultSetColumns;
}
namespace Support
{
    class DataRequest;
    class ISqlToSqlConverter;
    class IWarningListener;
}
namespace SQLEngine
{
    // A child's rows followed by copies of chosen child columns converted to
    // new SQL types. What marking a converted column means is left to a
    // concrete variant: the class defines no MarkCell. The child is not owned.
    class ETConvertColRelation : public ETRelationalExpr
    {
    public:
        // in_columns holds the target types, one per entry of
        // in_sourceColumns (the child columns converted, copied).
        ETConvertColRelation(ETRelationalExpr* in_relation, Support::AutoPtr<RUR::IColumns> in_columns,
                             const std::vector<vireo_uint16>& in_sourceColumns,
                             Support::IWarningListener& in_warningListener);

        ~ETConvertColRelation() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        vireo_uint32 GetChildCount() const override;

        ETNode* GetChild(vireo_uint32 in_index) override;

        Support::vireo_wstring GetLogString() const override;

        void Close() override;

        bool IsOpen() const override;

        void Reset() override;

        void Open(const Context& in_context) override;

        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;

        RUR::IColumns* GetColumns() override;

        vireo_uint16 GetColumnCount() override;

        bool GetDataNeeded(vireo_uint16 in_column) override;

        bool GetRowCount(vireo_uint64& out_rowCount) override;

        bool IsOffsetSupported() override;

        // A converted column reads its source column at the caller's offset
        // and size, then converts into the caller's value; the converter is
        // made at the column's first read and kept.
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        bool DoMove(const ETMoveRequest& in_request) override;

        void GetBookmark(unsigned char* out_bookmark) override;

        vireo_uint16 GetBookmarkSize() override;

        bool GotoBookmark(const unsigned char* in_bookmark) override;

    protected:
        ETRelationalExpr& GetRelation() const
        {
            return *m_relation;
        }

    private:
        ETRelationalExpr* m_relation;
        Support::AutoPtr<RUR::IColumns> m_convColumns;
        Support::AutoVector<Support::ISqlToSqlConverter> m_converters;
        Support::AutoVector<Support::DataRequest> m_sourceData;
        std::vector<vireo_uint16> m_sourceColumns;
        vireo_uint16 m_colCount;
        Support::IWarningListener& m_warningListener;
        Support::AutoPtr<RUR::RURResultSetColumns> m_columns;
    };
}
}

#endif
