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
    class ETValueList;

    // One UNPIVOT group (one IN entry): the input columns of its value
    // positions, and either its alias values or the name made of its operand
    // columns' names. Shared through SharedPtr; the count is not atomic.
    class ETUnpivotGroupDefinition : public Support::UnsafeSharedObjectT<ETNode>
    {
    public:
        // in_aliases may be null: the group is then named in_name.
        ETUnpivotGroupDefinition(std::vector<vireo_uint16> in_operandColumns, Support::AutoPtr<ETValueList> in_aliases,
                                 const Support::vireo_wstring& in_name);

        ~ETUnpivotGroupDefinition() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;

        // The alias values.
        vireo_uint32 GetChildCount() const override;
        ETNode* GetChild(vireo_uint32 in_index) override;

        // "ETUnpivotGroupDefinition".
        Support::vireo_wstring GetLogString() const override;

        // The input column of value position in_index (assertion when past
        // them).
        vireo_uint16 GetOperandColumnNum(vireo_uint16 in_index) const;

        // Alias value in_index, or without aliases the group's name as a
        // wide variable-length character value.
        bool RetrieveData(vireo_uint16 in_index, Support::DataRequest& io_request);

        // Open and close the alias values, when there are any.
        void Open();
        void Close();

    private:
        std::vector<vireo_uint16> m_operandColumns;
        Support::AutoPtr<ETValueList> m_aliases;
        Support::vireo_wstring m_name;
    };
}
}

#endif
