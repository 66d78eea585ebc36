#ifndef VIREO_SQLENGINE_IMASTERJOINUNIT_H
#define VIREO_SQLENGINE_IMASTERJOINUNIT_H

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IJoinUnit.h"

namespace Vireo
{
namespace SQLEngine
{
    class IRowView;

    // The unit that is walked row by row (the streamed, probe side).
    class IMasterJoinUnit : public IJoinUnit
    {
    public:
        ~IMasterJoinUnit() override;

        // The current row as the slave's Seek reads it, borrowed; null from a
        // unit whose slave does not need it.
        virtual IRowView* GetRow() = 0;

    protected:
        IMasterJoinUnit();
    };
}
}

#endif
