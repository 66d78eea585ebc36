/*
 * Serves a wide string fixed at construction as a value node: each retrieval hands the request and
 * the stored m_value to SatisfyWith and returns its result unchanged.
 */
#include "SQLEngine/Executor/ETree/Value/ETVariableLiteral.h"

#include <utility>

#include "SQLEngine/Executor/ETree/SatisfyWith.h"
#include "Support/DataRequest.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETVariableLiteral::ETVariableLiteral(vireo_wstring in_value) : m_value(std::move(in_value))
    {
    }

    ETVariableLiteral::~ETVariableLiteral()
    {
    }

    vireo_wstring ETVariableLiteral::GetLogString() const
    {
        return vireo_wstring(L"ETVariableLiteral");
    }

    bool ETVariableLiteral::RetrieveData(DataRequest& io_dataRequest)
    {
        return SatisfyWith(io_dataRequest, m_value);
    }
}
}
