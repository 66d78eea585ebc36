#ifndef VIREO_SQLENGINE_ETCOLUMNREF_H
#define VIREO_SQLENGINE_ETCOLUMNREF_H

#include "SQLEngine/Executor/ETree/ETValueExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETRelationalExpr;

    // One column of a relational expression that the tree owns elsewhere;
    // the value is read from the relation's current row. An outer reference
    // reads a relation of an enclosing query. The relation is driven by the
    // relational tree: the reference has no lifecycle of its own.
    class ETColumnRef : public ETValueExpr
    {
    public:
        // The relation is not owned and must outlive the reference; null
        // raises SEInvalidArgumentException.
        ETColumnRef(ETRelationalExpr* in_relationalExpr, vireo_uint16 in_columnNum, bool in_isOuterRef);

        // The same over a relation the caller holds.
        ETColumnRef(ETRelationalExpr& in_relationalExpr, vireo_uint16 in_columnNum, bool in_isOuterRef);

        ~ETColumnRef() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // SEInvalidOperationException ("GetChild") for every index: a leaf.
        ETNode* GetChild(vireo_uint32 in_index) override;

        // "ETColumnRef: " and, for an unnamed column, the relation's log
        // string, " - column #" and the number; for a named one its catalog,
        // schema and table (those not empty, each followed by ".") and its
        // name. A relation without the column fails the assertion "column".
        Support::vireo_wstring GetLogString() const override;

        // Open and Close do nothing; IsOpen is true.
        void Open() override;
        void Close() override;
        bool IsOpen() const override;

        // The relation's MarkCell of the column.
        bool MarkCell() override;

        // The relation's RetrieveData of the column.
        bool RetrieveData(Support::DataRequest& io_request) override;

        ETColumnRef* GetAsColumnRef() override;
        const ETColumnRef* GetAsColumnRef() const override;

        ETRelationalExpr* GetRelationalExpr() const
        {
            return m_relationalExpr;
        }

        vireo_uint16 GetColumnNum() const
        {
            return m_columnNum;
        }

        bool IsOuterRef() const
        {
            return m_isOuterRef;
        }

        // The materializer re-points the references of a projection over a
        // named relation at the materialized input and shifts the number by
        // the input's column offset. A null relation raises
        // SEInvalidArgumentException.
        void SetRelationalExpr(ETRelationalExpr* in_relationalExpr);

        void SetColumnNum(vireo_uint16 in_columnNum)
        {
            m_columnNum = in_columnNum;
        }

    private:
        ETRelationalExpr* m_relationalExpr;
        vireo_uint16 m_columnNum;
        bool m_isOuterRef;
    };
}
}

#endif
