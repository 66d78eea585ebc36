#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_ETJOINEDUNITWRAPPER_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_ETJOINEDUNITWRAPPER_H

#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    class IJoinUnit;

    // The current row of a join unit seen as a relation: column metadata
    // from the relation the unit's rows came from, data from the unit, so
    // that expressions built over that relation read the row the algorithm
    // holds. A leaf that is never moved; neither the relation nor the unit
    // is owned.
    class ETJoinedUnitWrapper : public ETRelationalExpr
    {
    public:
        explicit ETJoinedUnitWrapper(ETRelationalExpr& in_relation);

        ~ETJoinedUnitWrapper() override;

        // From now on the rows are read from in_unit.
        void SetJoinUnit(IJoinUnit* in_unit)
        {
            m_joinUnit = in_unit;
        }

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        vireo_uint32 GetChildCount() const override;

        ETNode* GetChild(vireo_uint32 in_index) override;

        Support::vireo_wstring GetLogString() const override;

        void Close() override;

        // Always open: the unit's owner opens and closes the data.
        bool IsOpen() const override;

        void Reset() override;

        void Open(const Context& in_context) override;

        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;

        RUR::IColumns* GetColumns() override;

        vireo_uint16 GetColumnCount() override;

        bool GetDataNeeded(vireo_uint16 in_column) override;

        bool GetRowCount(vireo_uint64& out_rowCount) override;

        bool IsOffsetSupported() override;

        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        bool MarkCell(vireo_uint16 in_column) override;

        bool DoMove(const ETMoveRequest& in_request) override;

        void GetBookmark(unsigned char* out_bookmark) override;

        vireo_uint16 GetBookmarkSize() override;

        bool GotoBookmark(const unsigned char* in_bookmark) override;

    private:
        ETRelationalExpr& m_relation;
        IJoinUnit* m_joinUnit;
    };
}
}

#endif
