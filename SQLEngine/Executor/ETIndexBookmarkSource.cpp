#include "SQLEngine/Executor/ETIndexBookmarkSource.h"

#include "SQLEngine/Executor/ETree/Boolean/ETScreeningPredicate.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Relational/ETIndex.h"
#include "SQLEngine/RURExt/IUseableIndexMetadata.h"
#include "SQLEngine/RURExt/RURExtIndex.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const INDEX_SOURCE_FILE = "Executor/ETIndexBookmarkSource";

        ETIndex* RequiredIndex(const AutoPtr<ETIndex>& in_index)
        {
            if (in_index.IsNull())
            {
                SE_THROW_INVALID_ARG(INDEX_SOURCE_FILE);
            }
            return in_index.Get();
        }
    }

    const IBookmarkComparator* ETIndexBookmarkSource::GetBookmarkComparatorHelper(ETIndex* in_index)
    {
        const IBookmarkComparator* result = in_index->GetIndex()->GetBookmarkComparator();
        VIREO_ASSERT_MSG(result, "%s", "result");
        return result;
    }

    ETIndexBookmarkSource::ETIndexBookmarkSource(AutoPtr<ETIndex> in_index, AutoPtr<ETScreeningPredicate> in_predicate,
                                                 bool in_mustRespectOrder) :
        ETBookmarkSource(GetBookmarkComparatorHelper(RequiredIndex(in_index))),
        m_index(in_index),
        m_mustRespectOrder(in_mustRespectOrder),
        m_predicate(in_predicate)
    {
        if (!m_index->GetIndex()->CanProduceTableBookmarks())
        {
            SE_THROW_INVALID_ARG(INDEX_SOURCE_FILE);
        }
    }

    ETIndexBookmarkSource::~ETIndexBookmarkSource()
    {
    }

    void ETIndexBookmarkSource::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitIndexBookmarkSource(this);
    }

    ETNodeType ETIndexBookmarkSource::GetNodeType() const
    {
        return ET_NT_INDEX_BOOKMARK_SOURCE;
    }

    vireo_uint32 ETIndexBookmarkSource::GetChildCount() const
    {
        return m_predicate.IsNull() ? 1 : 2;
    }

    ETNode* ETIndexBookmarkSource::GetChild(vireo_uint32 in_index)
    {
        if (0 == in_index)
        {
            return m_index.Get();
        }
        if ((1 == in_index) && !m_predicate.IsNull())
        {
            return m_predicate->GetBooleanExpr();
        }
        SE_THROW_INVALID_ARG(INDEX_SOURCE_FILE);
    }

    vireo_wstring ETIndexBookmarkSource::GetLogString() const
    {
        return L"ETIndexBookmarkSource";
    }

    void ETIndexBookmarkSource::Open()
    {
        VIREO_ASSERT_MSG(!m_index.IsNull(), "%s", "!m_index.IsNull()");
        m_index->Open(ETRelationalExpr::Context());
        if (!m_predicate.IsNull())
        {
            m_predicate->GetBooleanExpr()->Open();
        }
    }

    void ETIndexBookmarkSource::Close()
    {
        VIREO_ASSERT_MSG(!m_index.IsNull(), "%s", "!m_index.IsNull()");
        m_index->Close();
        if (!m_predicate.IsNull())
        {
            m_predicate->GetBooleanExpr()->Close();
        }
        m_bookmark = nullptr;
    }

    bool ETIndexBookmarkSource::IsSorted() const
    {
        VIREO_ASSERT_MSG(!m_index.IsNull(), "%s", "!m_index.IsNull()");
        return m_index->GetIndex()->GetIndexMetadata()->AreBookmarksOrdered() &&
               m_index->GetIndex()->AreBookmarksOrdered();
    }

    bool ETIndexBookmarkSource::IsInBookmarkComparatorOrder() const
    {
        VIREO_ASSERT_MSG(!m_index.IsNull(), "%s", "!m_index.IsNull()");
        return m_index->GetIndex()->AreBookmarksOrdered() &&
               m_index->GetIndex()->GetIndexMetadata()->AreBookmarksOrdered();
    }

    bool ETIndexBookmarkSource::MustRespectOrder() const
    {
        return m_mustRespectOrder;
    }

    bool ETIndexBookmarkSource::EvaluatePredicate()
    {
        if (m_predicate.IsNull())
        {
            return true;
        }
        // FALSE and UNKNOWN both reject the row.
        return m_predicate->Evaluate();
    }

    bool ETIndexBookmarkSource::MoveNext()
    {
        do
        {
            if (!m_index->MoveToNextRow())
            {
                m_bookmark = nullptr;
                return false;
            }
        } while (!EvaluatePredicate());
        m_bookmark = m_index->GetIndex()->GetTableBookmark();
        return true;
    }

    bool ETIndexBookmarkSource::Reset()
    {
        VIREO_ASSERT_MSG(!m_index.IsNull(), "%s", "!m_index.IsNull()");
        bool changed = m_index->SeekAndReset();
        if (!m_predicate.IsNull())
        {
            m_predicate->GetBooleanExpr()->Reset();
            changed = m_predicate->IsCacheInvalid() || changed;
            m_predicate->SetCacheInvalid(false);
        }
        m_bookmark = nullptr;
        return changed;
    }
}
}
