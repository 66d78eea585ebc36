#ifndef VIREO_SQLENGINE_ETUNPIVOTGROUPDEFINITION_H
#define VIREO_SQLENGINE_ETUNPIVOTGROUPDEFINITION_H

#include <vector>

#include "SQLEngine/Executor/ETree/ETNode.h"
#include "Support/AutoPtr.h"
#include "Support/UnsafeSharedObjectT.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class DataRequest;
}

namespace SQLEngine
{
    class AEValueList;
    class ETValueExpr;
    class ETValueList;

    // One UNPIVOT group (one IN entry): the input columns of its value
    // positions, and either its alias values or the name made of its operand
    // columns' names. Shared through SharedPtr; the count is not atomic.
    class ETUnpivotGroupDefinition : public Support::UnsafeSharedObjectT<ETNode>
    {
    public:
        // in_operands are the entry's column references; in_aliases may be
        // null, and the group is then named after the columns joined with
        // "_". Without aliases an empty operand list raises
        // SEInvalidArgumentException.
        ETUnpivotGroupDefinition(const AEValueList& in_operands, Support::AutoPtr<ETValueList> in_aliases);

        ~ETUnpivotGroupDefinition() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;

        // The alias values, so that walks and dumps see each of them; a
        // group without aliases has none, and GetChild raises
        // SEInvalidArgumentException.
        vireo_uint32 GetChildCount() const override;
        ETNode* GetChild(vireo_uint32 in_index) override;

        // "ETUnpivotGroupDefinition".
        Support::vireo_wstring GetLogString() const override;

        // The input column of value position in_index (assertion when past
        // them).
        vireo_uint16 GetOperandColumnNum(vireo_uint16 in_index) const;

        bool HasAliasList() const
        {
            return !m_aliasList.IsNull();
        }

        // Alias in_index; only for a group with aliases.
        ETValueExpr* GetAlias(vireo_uint16 in_index) const;

        // Name column in_index: its alias, or without aliases the joined
        // name as wide text from the request's offset, at most its maximum
        // size; true when characters remain.
        bool RetrieveData(vireo_uint16 in_index, Support::DataRequest& io_request);

        // Open (with rollback) and close the alias values, when there are any.
        void Open();
        void Close();

    private:
        std::vector<vireo_uint16> m_operandColumnNums;
        Support::AutoPtr<ETValueList> m_aliasList;
        Support::vireo_wstring m_defaultAlias;
    };
}
}

#endif
