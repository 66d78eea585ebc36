#ifndef VIREO_SQLENGINE_AETREELOG_H
#define VIREO_SQLENGINE_AETREELOG_H

#include "SQLEngine/SETreeLog.h"

namespace Vireo
{
namespace SQLEngine
{
    class AENode;

    // The tree log of algebraic trees ("AETree.log"); headings written
    // between dumps keep their prefix, and several dumps continue one file.
    class AETreeLog : public SETreeLog
    {
    public:
        explicit AETreeLog(const Support::vireo_wstring& in_fileName);

        ~AETreeLog() override;

        // One line per node in the walker's pre-order: four blanks per level
        // below in_root, then the node's log string. A null root raises the
        // walker's SEInvalidArgumentException.
        virtual void DumpToLog(AENode* in_root);

        // The same lines joined by "\n", none after the last. A null root
        // fails the assertion "in_root".
        static Support::vireo_wstring DumpToString(AENode* in_root);
    };
}
}

#endif
