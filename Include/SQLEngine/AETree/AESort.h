#ifndef VIREO_SQLENGINE_AESORT_H
#define VIREO_SQLENGINE_AESORT_H

#include <vector>

#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "SQLEngine/AETree/SESortSpec.h"

namespace Vireo
{
namespace SQLEngine
{
    // ORDER BY: its operand's rows in the order of its sort keys. With a
    // restricted column count it exposes only the first that many columns
    // of its operand (the others exist only to be sorted on).
    class AESort : public AEUnaryRelationalExpr
    {
    public:
        // A count above the operand's columns fails the assertion; a key
        // outside them raises SQL error 78. A failure frees what was taken.
        AESort(Support::AutoPtr<AERelationalExpr> in_operand,
               Support::AutoPtr<std::vector<SESortSpec>> in_sortSpecs, vireo_uint16 in_restrictedColCount);

        ~AESort() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AESort* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        // The same node type, restricted column count and sort keys (column
        // numbers and directions, in order); the sorted prefix takes no part.
        bool IsEqual(const AENode* in_another) const override;

        // The restricted count, or the operand's when it is 0.
        vireo_uint16 GetColumnCount() const override;
        // Beyond the count: SEInvalidArgumentException.
        RUR::IColumn* GetColumn(vireo_uint16 in_index) override;

        AESort* GetAsSort() override;
        const AESort* GetAsSort() const override;

        const std::vector<SESortSpec>& GetSortSpecs() const
        {
            return *m_sortSpecs;
        }

        vireo_uint16 GetRestrictedColCount() const
        {
            return m_restrictedColCount;
        }

        void SetSortedPrefix(vireo_uint16 in_sortedPrefix)
        {
            m_sortedPrefix = in_sortedPrefix;
        }

        vireo_uint16 GetSortedPrefix() const
        {
            return m_sortedPrefix;
        }

    protected:
        AESort(const AESort& in_other);

    private:
        Support::AutoPtr<std::vector<SESortSpec>> m_sortSpecs;
        vireo_uint16 m_restrictedColCount;
        vireo_uint16 m_sortedPrefix;
    };
}
}

#endif
