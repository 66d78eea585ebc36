#ifndef VIREO_SQLENGINE_PSPARSETREELOG_H
#define VIREO_SQLENGINE_PSPARSETREELOG_H

#include "SQLEngine/SETreeLog.h"

namespace Vireo
{
namespace SQLEngine
{
    class PSParseNode;

    // The tree log of parse trees ("ParseTree.log" when the data engine's
    // property asks for it).
    class PSParseTreeLog : public SETreeLog
    {
    public:
        explicit PSParseTreeLog(const Support::vireo_wstring& in_fileName);

        ~PSParseTreeLog() override;

        // One line per node of the tree under in_node, in pre-order, four
        // blanks per level. A null node fails the assertion "in_node".
        virtual void DumpParseTreeToLog(PSParseNode* in_node);

        // The same lines, each ending with "\n".
        static Support::vireo_wstring DumpToString(PSParseNode& in_node);
    };
}
}

#endif
