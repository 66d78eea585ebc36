#ifndef VIREO_SQLENGINE_ETBOOKMARKSOURCEINTERSECTION_H
#define VIREO_SQLENGINE_ETBOOKMARKSOURCEINTERSECTION_H

#include "SQLEngine/Executor/ETBookmarkSourceSetOperation.h"

namespace Vireo
{
namespace SQLEngine
{
    // The bookmarks both inputs hold, ascending; the end is sticky.
    class ETBookmarkSourceIntersection : public ETBookmarkSourceSetOperation
    {
    public:
        ETBookmarkSourceIntersection(Support::AutoPtr<ETBookmarkSource> in_first, Support::AutoPtr<ETBookmarkSource> in_second,
                       RURExtExecutorContext& in_context, bool in_compress);

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        Support::vireo_wstring GetLogString() const override;

        bool MoveNext() override;
    };
}
}

#endif
