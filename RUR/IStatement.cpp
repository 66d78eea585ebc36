#include "RUR/IStatement.h"

#include "Support/IWarningListener.h"

namespace Vireo
{
namespace RUR
{
    IStatement::IStatement() : m_batchWarningInterceptor(nullptr)
    {
    }

    IStatement::~IStatement()
    {
        delete m_batchWarningInterceptor;
    }
}
}
