#ifndef VIREO_SQLENGINE_PSLITERALPARSENODE_H
#define VIREO_SQLENGINE_PSLITERALPARSENODE_H

#include "SQLEngine/Parser/PSParseNode.h"

namespace Vireo
{
namespace SQLEngine
{
    // A literal: its text as the scanner delivered it and its kind.
    class PSLiteralParseNode : public PSParseNode
    {
    public:
        PSLiteralParseNode(const Support::vireo_wstring& in_text, PSLiteralType in_type);

        ~PSLiteralParseNode() override;

        PSDataType GetDataType() const override;

        void AcceptVisitor(IParseTreeVisitor& in_visitor) override;

        PSLiteralType GetLiteralType() const override;

        // "PS_DT_LITERAL: " and the text.
        Support::vireo_wstring GetLogString() const override;

        PSParseNode* Clone() const override;

    private:
        PSLiteralParseNode(const PSLiteralParseNode& in_other) = default;

        PSLiteralType m_type;
    };
}
}

#endif
