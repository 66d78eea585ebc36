#ifndef VIREO_SQLENGINE_PSIDENTIFIERPARSENODE_H
#define VIREO_SQLENGINE_PSIDENTIFIERPARSENODE_H

#include "SQLEngine/Parser/PSParseNode.h"

namespace Vireo
{
namespace SQLEngine
{
    // A name, with whether it was written in quotes.
    class PSIdentifierParseNode : public PSParseNode
    {
    public:
        PSIdentifierParseNode(const Support::vireo_wstring& in_name, bool in_isQuoted);

        ~PSIdentifierParseNode() override;

        PSDataType GetDataType() const override;

        void AcceptVisitor(IParseTreeVisitor& in_visitor) override;

        // "PS_DT_IDENTIFIER: " and the name.
        Support::vireo_wstring GetLogString() const override;

        PSParseNode* Clone() const override;

        bool IsQuoted() const override;

    private:
        PSIdentifierParseNode(const PSIdentifierParseNode& in_other) = default;

        bool m_isQuoted;
    };
}
}

#endif
