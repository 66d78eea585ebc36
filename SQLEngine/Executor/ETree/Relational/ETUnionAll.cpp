#include "SQLEngine/Executor/ETree/Relational/ETUnionAll.h"

#include <algorithm>
#include <utility>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const UNION_FILE = "Executor/ETree/Relational/ETUnionAll";

    // No bookmark may be this long: the side byte would not fit.
    const vireo_uint16 INVALID_BOOKMARK_SIZE = 65535;

    const unsigned char LEFT_SIDE = 1;
    const unsigned char RIGHT_SIDE = 0;
}

    ETUnionAll::ETUnionAll(AutoPtr<ETRelationalExpr> in_left, AutoPtr<ETRelationalExpr> in_right,
                           AutoPtr<RUR::IColumns> in_columns) :
        ETBinaryRelationalExpr(std::move(in_left), std::move(in_right)),
        m_columns(std::move(in_columns)),
        m_current(GetLeftOperand()),
        m_bookmarkSize(BOOKMARK_NOT_SUPPORTED)
    {
        ComputeBookmarkSize();
        if (m_columns.IsNull() || (m_columns->GetColumnCount() != GetLeftOperand()->GetColumnCount()) ||
            (m_columns->GetColumnCount() != GetRightOperand()->GetColumnCount()))
        {
            SE_THROW_INVALID_ARG(UNION_FILE);
        }
    }

    ETUnionAll::~ETUnionAll()
    {
    }

    void ETUnionAll::ComputeBookmarkSize()
    {
        const vireo_uint16 left = GetLeftOperand()->GetBookmarkSize();
        const vireo_uint16 right = GetRightOperand()->GetBookmarkSize();
        if ((INVALID_BOOKMARK_SIZE == left) || (INVALID_BOOKMARK_SIZE == right))
        {
            SE_THROW_INVALID_ARG(UNION_FILE);
        }
        const vireo_uint16 larger = std::max(left, right);
        if ((BOOKMARK_NOT_SUPPORTED == left) || (BOOKMARK_NOT_SUPPORTED == right) ||
            ((INVALID_BOOKMARK_SIZE - 1) == larger))
        {
            m_bookmarkSize = BOOKMARK_NOT_SUPPORTED;
            return;
        }
        m_bookmarkSize = static_cast<vireo_uint16>(larger + 1);
    }

    void ETUnionAll::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitUnionAll(this);
    }

    ETNodeType ETUnionAll::GetNodeType() const
    {
        return ET_NT_UNION_ALL;
    }

    vireo_wstring ETUnionAll::GetLogString() const
    {
        return vireo_wstring(L"ETUnionAll");
    }

    void ETUnionAll::Open(const Context& in_context)
    {
        GetLeftOperand()->Open(in_context);
        try
        {
            GetRightOperand()->Open(in_context);
        }
        catch (...)
        {
            GetLeftOperand()->Close();
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
        m_current = GetLeftOperand();
    }

    bool ETUnionAll::IsOpen() const
    {
        return GetLeftOperand()->IsOpen() && GetRightOperand()->IsOpen();
    }

    void ETUnionAll::Close()
    {
        GetLeftOperand()->Close();
        GetRightOperand()->Close();
        m_current = GetLeftOperand();
    }

    void ETUnionAll::Reset()
    {
        GetLeftOperand()->Reset();
        GetRightOperand()->Reset();
        m_current = GetLeftOperand();
    }

    void ETUnionAll::DisableCacheSelectivelyInSubtree()
    {
        GetLeftOperand()->DisableCacheSelectivelyInSubtree();
        GetRightOperand()->DisableCacheSelectivelyInSubtree();
        ComputeBookmarkSize();
    }

    RUR::IColumns* ETUnionAll::GetColumns()
    {
        return m_columns.Get();
    }

    RUR::IColumn* ETUnionAll::GetColumn(vireo_uint16 in_column)
    {
        return m_columns->GetColumn(in_column);
    }

    vireo_uint16 ETUnionAll::GetColumnCount()
    {
        VIREO_ASSERT_MSG(GetLeftOperand()->GetColumnCount() == GetRightOperand()->GetColumnCount(), "%s",
                         "GetLeftOperand()->GetColumnCount() == GetRightOperand()->GetColumnCount()");
        return m_current->GetColumnCount();
    }

    bool ETUnionAll::GetDataNeeded(vireo_uint16 in_column)
    {
        VIREO_ASSERT_MSG(GetLeftOperand()->GetDataNeeded(in_column) == GetRightOperand()->GetDataNeeded(in_column),
                         "%s",
                         "GetLeftOperand()->GetDataNeeded(in_column) == GetRightOperand()->GetDataNeeded(in_column)");
        return m_current->GetDataNeeded(in_column);
    }

    bool ETUnionAll::GetRowCount(vireo_uint64& out_rowCount)
    {
        vireo_uint64 left = 0;
        vireo_uint64 right = 0;
        if (!GetLeftOperand()->GetRowCount(left) || !GetRightOperand()->GetRowCount(right))
        {
            return false;
        }
        vireo_uint64 sum = 0;
        if (__builtin_add_overflow(left, right, &sum))
        {
            return false;
        }
        out_rowCount = sum;
        return true;
    }

    bool ETUnionAll::IsOffsetSupported()
    {
        return GetLeftOperand()->IsOffsetSupported() && GetRightOperand()->IsOffsetSupported();
    }

    bool ETUnionAll::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        return m_current->RetrieveData(in_column, io_request);
    }

    bool ETUnionAll::MarkCell(vireo_uint16 in_column)
    {
        return m_current->MarkCell(in_column);
    }

    bool ETUnionAll::DoMove(const ETMoveRequest& in_request)
    {
        if (m_current->Move(in_request))
        {
            return true;
        }
        if (GetRightOperand() == m_current)
        {
            return false;
        }
        m_current = GetRightOperand();
        return m_current->Move(in_request);
    }

    vireo_uint16 ETUnionAll::GetBookmarkSize()
    {
        return m_bookmarkSize;
    }

    void ETUnionAll::GetBookmark(unsigned char* out_bookmark)
    {
        VIREO_ASSERT_MSG(BOOKMARK_NOT_SUPPORTED != m_bookmarkSize, "%s", "BOOKMARK_NOT_SUPPORTED != m_bookmarkSize");
        m_current->GetBookmark(out_bookmark);
        out_bookmark[m_bookmarkSize - 1] = (GetLeftOperand() == m_current) ? LEFT_SIDE : RIGHT_SIDE;
    }

    bool ETUnionAll::GotoBookmark(const unsigned char* in_bookmark)
    {
        VIREO_ASSERT_MSG(BOOKMARK_NOT_SUPPORTED != m_bookmarkSize, "%s", "BOOKMARK_NOT_SUPPORTED != m_bookmarkSize");
        ETRelationalExpr* side = (RIGHT_SIDE != in_bookmark[m_bookmarkSize - 1]) ? GetLeftOperand() : GetRightOperand();
        if (!side->MoveToBookmark(in_bookmark))
        {
            return false;
        }
        m_current = side;
        return true;
    }

    bool ETUnionAll::EnableRowWarnings()
    {
        return EnableChildRowWarnings();
    }

    void ETUnionAll::PostRowWarnings()
    {
        m_current->PostRowWarnings();
    }
}
}
