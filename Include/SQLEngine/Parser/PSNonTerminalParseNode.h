#ifndef VIREO_SQLENGINE_PSNONTERMINALPARSENODE_H
#define VIREO_SQLENGINE_PSNONTERMINALPARSENODE_H

#include <vector>

#include "SQLEngine/Parser/PSParseNode.h"

namespace Vireo
{
namespace SQLEngine
{
    // An inner node: a non-terminal type and its children in order, which it
    // does not own. Its texts are the type's log name and SQL text, shared by
    // every node of the type.
    class PSNonTerminalParseNode : public PSParseNode
    {
    public:
        // A type outside 0 to 176 fails the throwing assertion ("Invalid enum
        // value %lld") rather than reading past the name tables.
        explicit PSNonTerminalParseNode(PSNonTerminalType in_type);

        ~PSNonTerminalParseNode() override;

        PSDataType GetDataType() const override;

        void AcceptVisitor(IParseTreeVisitor& in_visitor) override;

        // A null child: invalid argument.
        void AddChild(PSParseNode* in_child) override;

        // A null source: invalid argument.
        PSParseNode* AddChildren(PSParseNode* in_source) override;

        vireo_uint32 GetChildCount() const override;

        // An index at or past the count: invalid argument.
        PSParseNode* GetChild(vireo_uint32 in_index) override;

        // An index at or past the count: invalid argument.
        void SetChild(vireo_uint32 in_index, PSParseNode* in_child) override;

        // An index at or past the count: std::out_of_range.
        PSParseNode* TakeChild(vireo_uint32 in_index) override;

        // The type's log name, such as "PS_NT_SELECT_LIST".
        Support::vireo_wstring GetLogString() const override;

        PSNonTerminalType GetNonTerminalType() const override;

        // The type's SQL text ("AND", "CROSS JOIN"), or its log name where the
        // type has none.
        const Support::vireo_wstring& ToString() const override;

        PSNonTerminalParseNode* GetAsNonTerminalParseNode() override;

        // Clones the children too; on failure nothing made survives.
        PSParseNode* Clone() const override;

    private:
        std::vector<PSParseNode*> m_children;
        PSNonTerminalType m_type;
        const Support::vireo_wstring* m_logName;
        const Support::vireo_wstring* m_sqlText;
    };
}
}

#endif
