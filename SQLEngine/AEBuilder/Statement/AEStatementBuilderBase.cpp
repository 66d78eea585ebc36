/*
 * Stores the data engine that statement builders work with and rejects a null one at construction.
 */
#include "SQLEngine/AEBuilder/Statement/AEStatementBuilderBase.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

namespace Vireo
{
namespace SQLEngine
{
    AEStatementBuilderBase::AEStatementBuilderBase(RURExtSqlDataEngine* in_dataEngine) : m_dataEngine(in_dataEngine)
    {
        // Throwing here means no builder exists without an engine, so derived classes can
        // dereference GetDataEngine() unchecked.
        if (nullptr == in_dataEngine)
        {
            SE_THROW_INVALID_ARG("AEBuilder/Statement/AEStatementBuilderBase");
        }
    }

    AEStatementBuilderBase::~AEStatementBuilderBase()
    {
    }
}
}
