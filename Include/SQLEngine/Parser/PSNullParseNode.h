#ifndef VIREO_SQLENGINE_PSNULLPARSENODE_H
#define VIREO_SQLENGINE_PSNULLPARSENODE_H

#include "SQLEngine/Parser/PSParseNode.h"

namespace Vireo
{
namespace SQLEngine
{
    // An absent optional part: an inner node keeps a fixed number of
    // children by holding one of these in the part's place.
    class PSNullParseNode : public PSParseNode
    {
    public:
        PSNullParseNode();

        ~PSNullParseNode() override;

        PSDataType GetDataType() const override;

        void AcceptVisitor(IParseTreeVisitor& in_visitor) override;

        // "PS_DT_NULL", without a colon.
        Support::vireo_wstring GetLogString() const override;

        // "NULL".
        const Support::vireo_wstring& ToString() const override;

        PSParseNode* Clone() const override;
    };
}
}

#endif
