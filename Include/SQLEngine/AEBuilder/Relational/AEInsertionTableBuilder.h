#ifndef VIREO_SQLENGINE_AEINSERTIONTABLEBUILDER_H
#define VIREO_SQLENGINE_AEINSERTIONTABLEBUILDER_H

#include "RUR/IColumns.h"
#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AEInsertionTable.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Builds the VALUES rows of an INSERT into one insertion table bound to
    // the target columns; the table measures each row against them. The
    // target columns go to the first table built, so a builder serves one
    // build.
    class AEInsertionTableBuilder : public AEBuilderBaseT<AEInsertionTable, Support::AutoPtr<AEInsertionTable>>
    {
    public:
        AEInsertionTableBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope,
                                Support::AutoPtr<RUR::IColumns> in_columns);

        ~AEInsertionTableBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;

    private:
        Support::AutoPtr<RUR::IColumns> m_columns;
    };
}
}

#endif
