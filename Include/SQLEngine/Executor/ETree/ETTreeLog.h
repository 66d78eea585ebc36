#ifndef VIREO_SQLENGINE_ETTREELOG_H
#define VIREO_SQLENGINE_ETTREELOG_H

#include "SQLEngine/SETreeLog.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETNode;

    // The tree log of execution trees ("ETree.log"): lives for one dump. The
    // node lines hold class, table and column names and numbers, and the
    // nodes' addresses; never data values.
    class ETTreeLog : public SETreeLog
    {
    public:
        explicit ETTreeLog(const Support::vireo_wstring& in_fileName);

        ~ETTreeLog() override;

        // One debug line per node in the walker's pre-order: the log string
        // after four blanks per level, then " (Node=<address>)". A null root
        // raises the walker's SEInvalidArgumentException.
        virtual void DumpToLog(ETNode* in_root);

        // One line per node, four blanks per level, joined by "\n" with none
        // after the last. A null root fails the assertion "in_root".
        static Support::vireo_wstring DumpToString(ETNode* in_root);
    };
}
}

#endif
