#ifndef VIREO_SQLENGINE_PSFLAGPARSENODE_H
#define VIREO_SQLENGINE_PSFLAGPARSENODE_H

#include "SQLEngine/Parser/PSParseNode.h"

namespace Vireo
{
namespace SQLEngine
{
    // A keyword choice (ASC, DISTINCT, NOT NULL ...) with the non-terminal
    // type of the construct it belongs to.
    class PSFlagParseNode : public PSParseNode
    {
    public:
        PSFlagParseNode(PSNonTerminalType in_type, PSFlagValue in_value);

        ~PSFlagParseNode() override;

        PSDataType GetDataType() const override;

        void AcceptVisitor(IParseTreeVisitor& in_visitor) override;

        PSFlagValue GetFlagValue() const override;

        // "PS_DT_FLAG: " and ToString().
        Support::vireo_wstring GetLogString() const override;

        PSNonTerminalType GetNonTerminalType() const override;

        // The flag's SQL text; a flag without one (such as PS_FLAG_CASCADE,
        // or an unassigned value) raises invalid argument.
        const Support::vireo_wstring& ToString() const override;

        PSParseNode* Clone() const override;

    private:
        PSFlagParseNode(const PSFlagParseNode& in_other) = default;

        PSFlagValue m_value;
        PSNonTerminalType m_type;
    };
}
}

#endif
