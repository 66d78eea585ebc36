#ifndef VIREO_SQLENGINE_AERELATIONALEXPR_H
#define VIREO_SQLENGINE_AERELATIONALEXPR_H

#include <cstddef>
#include <vector>

#include "SQLEngine/AETree/AEQueryOperation.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEAggregate;
    class AEBinaryRelationalExpr;
    class AEColumn;
    class AEColumnInfo;
    class AECrossJoin;
    class AEDistinct;
    class AEDummyTable;
    class AEExcept;
    class AEInsertionTable;
    class AEIntersect;
    class AEJoin;
    class AENamedRelationalExpr;
    class AENativeRelationalExpr;
    class AEPivot;
    class AEProcedure;
    class AEProject;
    class AESelect;
    class AESubQuery;
    class AETable;
    class AETableConstructor;
    class AETop;
    class AEUnaryRelationalExpr;
    class AEUnion;
    class AEUnpivot;
    class ETRelationalExpr;
    class IIndexMetadataList;
    class RURExtIndexMetadataList;
    struct AEQColumnName;

    // The base of every node that yields a table of rows. It keeps the
    // column references that read from it (told when it dies), whether its
    // rows may be cached, the execution-tree node made of it and the node a
    // copy was made from. Its down-casts refuse, naming themselves, unless
    // the class of that kind answers.
    class AERelationalExpr : public AEQueryOperation
    {
    public:
        ~AERelationalExpr() override;

        bool IsRelationalExpr() const override;
        AERelationalExpr* GetAsRelationalExpr() override;
        const AERelationalExpr* GetAsRelationalExpr() const override;

        virtual bool IsBinaryRelationalExpr() const;
        virtual AEBinaryRelationalExpr* GetAsBinaryRelationalExpr();
        virtual const AEBinaryRelationalExpr* GetAsBinaryRelationalExpr() const;
        virtual bool IsUnaryRelationalExpr() const;
        virtual AEUnaryRelationalExpr* GetAsUnaryRelationalExpr();
        virtual const AEUnaryRelationalExpr* GetAsUnaryRelationalExpr() const;
        virtual bool IsNamed() const;
        virtual AENamedRelationalExpr* GetAsNamedRelationalExpr();
        virtual const AENamedRelationalExpr* GetAsNamedRelationalExpr() const;

        // Set on both operands of an outer join by the join builder.
        virtual void SetIsOuterJoinExpr(bool in_isOuterJoinExpr);
        virtual bool IsOuterJoinExpr() const;

        // Marks the operand that is read repeatedly as cacheable; nothing
        // here.
        virtual void EvaluateUseCaching();

        // Resolves a possibly qualified column name against the relation's
        // columns and fills io_info on success. This base has no columns to
        // offer: SEInvalidOperationException naming "FindQColumn".
        virtual bool FindQColumn(const AEQColumnName& in_qColName, bool in_caseSensitive,
                                 bool in_quotedCaseSensitive, AEColumnInfo& io_info);

        // The relation's index descriptions, never null: the node's own empty
        // list unless a class answers with its data source's.
        virtual const IIndexMetadataList* GetIndexes() const;

        virtual AEAggregate* GetAsAggregate();
        virtual const AEAggregate* GetAsAggregate() const;
        virtual AECrossJoin* GetAsCrossJoin();
        virtual const AECrossJoin* GetAsCrossJoin() const;
        virtual AEDistinct* GetAsDistinct();
        virtual const AEDistinct* GetAsDistinct() const;
        virtual AEDummyTable* GetAsDummyTable();
        virtual const AEDummyTable* GetAsDummyTable() const;
        virtual AEExcept* GetAsExcept();
        virtual const AEExcept* GetAsExcept() const;
        virtual AEIntersect* GetAsIntersect();
        virtual const AEIntersect* GetAsIntersect() const;
        virtual AEJoin* GetAsJoin();
        virtual const AEJoin* GetAsJoin() const;
        virtual AEProcedure* GetAsProcedure();
        virtual const AEProcedure* GetAsProcedure() const;
        virtual AEProject* GetAsProject();
        virtual const AEProject* GetAsProject() const;
        virtual AESelect* GetAsSelect();
        virtual const AESelect* GetAsSelect() const;
        virtual AESubQuery* GetAsSubQuery();
        virtual const AESubQuery* GetAsSubQuery() const;
        virtual AETable* GetAsTable();
        virtual const AETable* GetAsTable() const;
        virtual AETableConstructor* GetAsTableConstructor();
        virtual const AETableConstructor* GetAsTableConstructor() const;
        virtual AETop* GetAsTop();
        virtual const AETop* GetAsTop() const;
        virtual AEUnion* GetAsUnion();
        virtual const AEUnion* GetAsUnion() const;
        virtual AEUnpivot* GetAsUnpivot();
        virtual const AEUnpivot* GetAsUnpivot() const;
        virtual AEPivot* GetAsPivot();
        virtual const AEPivot* GetAsPivot() const;
        virtual AEInsertionTable* GetAsInsertionTable();
        virtual const AEInsertionTable* GetAsInsertionTable() const;
        virtual AENativeRelationalExpr* GetAsNativeRelationalExpr();
        virtual const AENativeRelationalExpr* GetAsNativeRelationalExpr() const;

        // The column references bound to this relation, in registration order.
        // Removing references in the order they came, or in the reverse one,
        // costs constant time each: a list of many goes in linear time.
        virtual void AddReferencedColumn(AEColumn* in_column);
        virtual const std::vector<AEColumn*>& GetReferencedColumns() const;
        virtual void RemoveReferencedColumn(AEColumn* in_column);

        // Tells the relation whether the execution reads its column
        // in_column, so that the data source may skip the others.
        virtual void SetDataNeeded(vireo_uint16 in_column, bool in_needed) = 0;

        // Points every column reference that reads from this relation, or
        // from a relation below it, at the execution node in_expr.
        virtual void UpdateReferencedColumns(ETRelationalExpr* in_expr);

        bool CanUseCache() const
        {
            return m_canUseCache;
        }

        // Sets the flag on this relation and on every relational node below
        // it; value children are skipped.
        void SetCanUseCache(bool in_canUseCache);

        ETRelationalExpr* GetMaterializedExpr() const
        {
            return m_materializedExpr;
        }

        void SetMaterializedExpr(ETRelationalExpr* in_expr)
        {
            m_materializedExpr = in_expr;
        }

        // The node this one was copied from; null for a node built directly.
        const AERelationalExpr* GetOrigin() const
        {
            return m_origin;
        }

    protected:
        AERelationalExpr();

        // Flags copied; no execution node and no referenced columns; the
        // copy's origin is in_other.
        AERelationalExpr(const AERelationalExpr& in_other);

    private:
        Support::AutoPtr<RURExtIndexMetadataList> m_indexes;
        bool m_canUseCache;
        ETRelationalExpr* m_materializedExpr;
        const AERelationalExpr* m_origin;
        // Removed references leave a null slot, closed up before the list is
        // next read; m_referencedHoles counts them, m_referencedHint is the
        // slot of the last removal.
        void CloseReferencedHoles() const;
        mutable std::vector<AEColumn*> m_referencedColumns;
        mutable size_t m_referencedHoles;
        mutable size_t m_referencedHint;
        bool m_isOuterJoinExpr;
    };
}
}

#endif
