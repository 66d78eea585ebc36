#ifndef VIREO_SQLENGINE_AEROWVALUELISTBUILDER_H
#define VIREO_SQLENGINE_AEROWVALUELISTBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

namespace Vireo
{
namespace SQLEngine
{
    // Builds a row value list: one value expression per child, in order.
    class AERowValueListBuilder : public AEBuilderBaseT<AEValueList, Support::AutoPtr<AEValueList>>
    {
    public:
        explicit AERowValueListBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AERowValueListBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;
    };
}
}

#endif
