#ifndef VIREO_SQLENGINE_AEAGGREGATE_H
#define VIREO_SQLENGINE_AEAGGREGATE_H

#include <map>

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEValueList;

    // Groups its operand's rows by the grouping list (one group without it)
    // and yields per group the values of its aggregation list, which are its
    // columns. Children: the operand, the aggregation list, then the
    // grouping list when it has elements.
    class AEAggregate : public AEUnaryRelationalExpr
    {
    public:
        typedef std::map<vireo_uint32, vireo_uint32> OrdinalReferenceMap;

        // A null operand or aggregation list raises SEInvalidArgumentException,
        // a null scope fails the assertion, a dynamic parameter standing as
        // an element of the aggregation list raises SQL error 37.
        AEAggregate(Support::AutoPtr<AERelationalExpr> in_operand,
                    Support::AutoPtr<AEValueList> in_groupingList,
                    const OrdinalReferenceMap& in_ordinalReferenceMap,
                    Support::AutoPtr<AEValueList> in_aggregationList,
                    const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AEAggregate() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEAggregate* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        vireo_uint32 GetChildCount() const override;
        AENode* GetChild(vireo_uint32 in_index) override;
        const AENode* GetChild(vireo_uint32 in_index) const override;
        // The operand, then the aggregation list.
        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override;
        vireo_uint16 GetColumnCount() const override;
        RUR::IColumn* GetColumn(vireo_uint16 in_index) override;
        AEAggregate* GetAsAggregate() override;
        const AEAggregate* GetAsAggregate() const override;

        // Kept to itself: column n is aggregation-list entry n; the column
        // references in the lists mark what they read.
        void SetDataNeeded(vireo_uint16 in_column, bool in_needed) override;

        AEValueList* GetAggregationList();
        const AEValueList* GetAggregationList() const;

        // Null without a grouping list; an empty list counts as none for the
        // children.
        AEValueList* GetGroupingList();
        const AEValueList* GetGroupingList() const;
        bool HasGroupingList() const;

        const OrdinalReferenceMap& GetGroupingListOrdinalReferenceMap() const
        {
            return m_ordinalReferenceMap;
        }

        Support::SharedPtr<AEQueryScope> GetQueryScope() const
        {
            return m_queryScope;
        }

    private:
        AEAggregate(const AEAggregate& in_other);

        void Initialize();

        Support::AutoPtr<AEValueList> m_groupingList;
        OrdinalReferenceMap m_ordinalReferenceMap;
        Support::AutoPtr<AEValueList> m_aggregationList;
        Support::SharedPtr<AEQueryScope> m_queryScope;
    };
}
}

#endif
