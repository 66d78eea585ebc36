#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ETJoinedUnitWrapper.h"

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IJoinUnit.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const JOINED_UNIT_WRAPPER_FILE = "Executor/ETree/Relational/JoinAlgorithms/ETJoinedUnitWrapper";
    }

    ETJoinedUnitWrapper::ETJoinedUnitWrapper(ETRelationalExpr& in_relation) :
        m_relation(in_relation), m_joinUnit(nullptr)
    {
    }

    ETJoinedUnitWrapper::~ETJoinedUnitWrapper()
    {
    }

    void ETJoinedUnitWrapper::AcceptVisitor(ETNodeVisitor*)
    {
        SE_THROW_INVALID_OPR("AcceptVisitor", JOINED_UNIT_WRAPPER_FILE);
    }

    ETNodeType ETJoinedUnitWrapper::GetNodeType() const
    {
        return m_relation.GetNodeType();
    }

    vireo_uint32 ETJoinedUnitWrapper::GetChildCount() const
    {
        return 0;
    }

    ETNode* ETJoinedUnitWrapper::GetChild(vireo_uint32)
    {
        SE_THROW_INVALID_OPR("GetChild", JOINED_UNIT_WRAPPER_FILE);
    }

    vireo_wstring ETJoinedUnitWrapper::GetLogString() const
    {
        return vireo_wstring(L"ETJoinedUnitWrapper");
    }

    void ETJoinedUnitWrapper::Close()
    {
    }

    bool ETJoinedUnitWrapper::IsOpen() const
    {
        return true;
    }

    void ETJoinedUnitWrapper::Reset()
    {
    }

    void ETJoinedUnitWrapper::Open(const Context&)
    {
    }

    RUR::IColumn* ETJoinedUnitWrapper::GetColumn(vireo_uint16 in_column)
    {
        return m_relation.GetColumn(in_column);
    }

    RUR::IColumns* ETJoinedUnitWrapper::GetColumns()
    {
        return m_relation.GetColumns();
    }

    vireo_uint16 ETJoinedUnitWrapper::GetColumnCount()
    {
        return m_relation.GetColumnCount();
    }

    bool ETJoinedUnitWrapper::GetDataNeeded(vireo_uint16 in_column)
    {
        return m_relation.GetDataNeeded(in_column);
    }

    bool ETJoinedUnitWrapper::GetRowCount(vireo_uint64&)
    {
        return false;
    }

    bool ETJoinedUnitWrapper::IsOffsetSupported()
    {
        return false;
    }

    bool ETJoinedUnitWrapper::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        VIREO_ASSERT(m_joinUnit);
        return m_joinUnit->RetrieveData(in_column, io_request);
    }

    bool ETJoinedUnitWrapper::MarkCell(vireo_uint16 in_column)
    {
        VIREO_ASSERT(m_joinUnit);
        return m_joinUnit->MarkCell(in_column);
    }

    bool ETJoinedUnitWrapper::DoMove(const ETMoveRequest&)
    {
        SE_THROW_INVALID_OPR("DoMove", JOINED_UNIT_WRAPPER_FILE);
    }

    void ETJoinedUnitWrapper::GetBookmark(unsigned char*)
    {
        SE_THROW_INVALID_OPR("GetBookmark", JOINED_UNIT_WRAPPER_FILE);
    }

    vireo_uint16 ETJoinedUnitWrapper::GetBookmarkSize()
    {
        SE_THROW_INVALID_OPR("GetBookmarkSize", JOINED_UNIT_WRAPPER_FILE);
    }

    bool ETJoinedUnitWrapper::GotoBookmark(const unsigned char*)
    {
        SE_THROW_INVALID_OPR("GotoBookmark", JOINED_UNIT_WRAPPER_FILE);
    }
}
}
