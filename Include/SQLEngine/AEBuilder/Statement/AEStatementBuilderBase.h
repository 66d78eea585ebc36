#ifndef VIREO_SQLENGINE_AESTATEMENTBUILDERBASE_H
#define VIREO_SQLENGINE_AESTATEMENTBUILDERBASE_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtSqlDataEngine;

    // The base of the builders whose product is a whole statement, bound to
    // the data engine the statement is prepared on.
    class AEStatementBuilderBase : public AEBuilderBaseT<AEStatement, Support::AutoPtr<AEStatement>>
    {
    public:
        ~AEStatementBuilderBase() override;

        // Borrowed; never null.
        RURExtSqlDataEngine* GetDataEngine() const
        {
            return m_dataEngine;
        }

    protected:
        // A null engine raises SEInvalidArgumentException.
        explicit AEStatementBuilderBase(RURExtSqlDataEngine* in_dataEngine);

    private:
        RURExtSqlDataEngine* m_dataEngine;
    };
}
}

#endif
