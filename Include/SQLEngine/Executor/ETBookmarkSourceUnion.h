#ifndef VIREO_SQLENGINE_ETBOOKMARKSOURCEUNION_H
#define VIREO_SQLENGINE_ETBOOKMARKSOURCEUNION_H

#include "SQLEngine/Executor/ETBookmarkSourceSetOperation.h"

namespace Vireo
{
namespace SQLEngine
{
    // The bookmarks either input holds, ascending; one held by both comes
    // once, as the first input's, while repeats within one input stay.
    class ETBookmarkSourceUnion : public ETBookmarkSourceSetOperation
    {
    public:
        ETBookmarkSourceUnion(Support::AutoPtr<ETBookmarkSource> in_first, Support::AutoPtr<ETBookmarkSource> in_second,
                       RURExtExecutorContext& in_context, bool in_compress);

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        Support::vireo_wstring GetLogString() const override;

        bool MoveNext() override;
    };
}
}

#endif
