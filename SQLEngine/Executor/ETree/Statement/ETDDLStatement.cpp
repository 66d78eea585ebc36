#include "SQLEngine/Executor/ETree/Statement/ETDDLStatement.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/LocalizableStringVecBuilder.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const DDL_STATEMENT_FILE = "Executor/ETree/Statement/ETDDLStatement";
    }

    ETDDLStatement::ETDDLStatement()
    {
    }

    ETDDLStatement::~ETDDLStatement()
    {
    }

    vireo_uint32 ETDDLStatement::GetChildCount() const
    {
        return 0;
    }

    ETNode* ETDDLStatement::GetChild(vireo_uint32)
    {
        SE_THROW_INVALID_ARG(DDL_STATEMENT_FILE);
    }

    bool ETDDLStatement::GetRowCount(vireo_uint64&)
    {
        return false;
    }

    void ETDDLStatement::DoBeginExecution(vireo_uint32)
    {
    }

    void ETDDLStatement::DoEndExecution()
    {
    }

    void ETDDLStatement::ThrowNamed(SESqlErrorType in_type, const Support::vireo_wstring& in_name)
    {
        Support::LocalizableStringVecBuilder params(1);
        params.AddParameter(in_name);
        SETHROW(SESqlErrorException(SESqlError(in_type), std::move(params.GetParameters())));
    }
}
}
