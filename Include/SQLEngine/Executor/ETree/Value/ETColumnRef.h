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
    // reads a relation of an enclosing query.
    class ETColumnRef : public ETValueExpr
    {
    public:
        // The relation is not owned and must outlive the reference.
        ETColumnRef(ETRelationalExpr& in_relation, vireo_uint16 in_column, bool in_isOuterReference);

        ~ETColumnRef() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // The relation's log string, " - column #" and the column number.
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

        ETRelationalExpr& GetRelation() const
        {
            return m_relation;
        }

        vireo_uint16 GetColumnNumber() const
        {
            return m_column;
        }

        bool IsOuterReference() const
        {
            return m_isOuterReference;
        }

    private:
        ETRelationalExpr& m_relation;
        vireo_uint16 m_column;
        bool m_isOuterReference;
    };
}
}

#endif
