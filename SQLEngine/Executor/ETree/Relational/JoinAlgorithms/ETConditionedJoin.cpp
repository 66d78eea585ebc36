#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ETConditionedJoin.h"

#include <utility>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Relational/ETRowWarningsRelation.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IJoinUnit.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SEOperationCanceledException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const CONDITIONED_JOIN_FILE = "Executor/ETree/Relational/JoinAlgorithms/ETConditionedJoin";
}

    ETConditionedJoin::ETConditionedJoin(AutoPtr<ETBooleanExpr> in_joinCondition, AutoPtr<ETRelationalExpr> in_left,
                                         AutoPtr<ETRelationalExpr> in_right,
                                         AutoPtr<IJoinAlgorithmAdapter> in_joinAlgorithm,
                                         const std::atomic<bool>& in_isCanceled) :
        ETJoin(std::move(in_left), std::move(in_right)),
        m_joinCondition(std::move(in_joinCondition)),
        m_joinAlgorithm(std::move(in_joinAlgorithm)),
        m_leftUnit(nullptr),
        m_rightUnit(nullptr),
        m_isOpen(false),
        m_state(LOAD_UNITS),
        m_isCanceled(in_isCanceled)
    {
        if (m_joinAlgorithm.IsNull())
        {
            SE_THROW_INVALID_ARG(CONDITIONED_JOIN_FILE);
        }
    }

    ETConditionedJoin::~ETConditionedJoin()
    {
        // The members go in reverse order: the algorithm, then the
        // condition; ETJoin then deletes the inputs.
    }

    void ETConditionedJoin::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitConditionedJoin(this);
    }

    ETNodeType ETConditionedJoin::GetNodeType() const
    {
        return ET_NT_CONDITIONED_JOIN;
    }

    vireo_uint32 ETConditionedJoin::GetChildCount() const
    {
        return m_joinCondition.IsNull() ? 2 : 3;
    }

    ETNode* ETConditionedJoin::GetChild(vireo_uint32 in_index)
    {
        switch (in_index)
        {
            case 0:
                return GetLeftOperand();
            case 1:
                return GetRightOperand();
            case 2:
                if (!m_joinCondition.IsNull())
                {
                    return m_joinCondition.Get();
                }
                break;
            default:
                break;
        }
        SE_THROW_INVALID_ARG(CONDITIONED_JOIN_FILE);
    }

    vireo_wstring ETConditionedJoin::GetLogString() const
    {
        return vireo_wstring(L"ETConditionedJoin");
    }

    void ETConditionedJoin::Close()
    {
        if (!m_isOpen)
        {
            return;
        }
        m_joinAlgorithm->CloseRelations();
        if (!m_joinCondition.IsNull())
        {
            m_joinCondition->Close();
        }
        m_isOpen = false;
        // CloseRelations may have destroyed the units: forget them, so that
        // a later RetrieveData is refused instead of reading freed memory.
        Initialize();
        m_state = LOAD_UNITS;
    }

    bool ETConditionedJoin::IsOpen() const
    {
        return m_isOpen;
    }

    void ETConditionedJoin::Reset()
    {
        VIREO_ASSERT_MSG(m_isOpen, "%s", "m_isOpen");
        m_joinAlgorithm->Reset();
        if (!m_joinCondition.IsNull())
        {
            m_joinCondition->Reset();
        }
        Initialize();
        m_state = LOAD_UNITS;
    }

    void ETConditionedJoin::Open(const Context& in_context)
    {
        VIREO_ASSERT_MSG(!m_isOpen, "%s", "!m_isOpen");
        if (RUR::RUR_FORWARD_ONLY != in_context.GetCursorType())
        {
            SE_THROW_INVALID_ARG(CONDITIONED_JOIN_FILE);
        }
        m_state = LOAD_UNITS;
        m_joinAlgorithm->Open(RUR::RUR_FORWARD_ONLY);
        if (!m_joinCondition.IsNull())
        {
            try
            {
                m_joinCondition->Open();
            }
            catch (...)
            {
                m_joinAlgorithm->CloseRelations();
                VIREO_TRACE(1, "%s", "Rethrowing current exception");
                throw;
            }
        }
        m_isOpen = true;
    }

    bool ETConditionedJoin::GetRowCount(vireo_uint64&)
    {
        return false;
    }

    bool ETConditionedJoin::IsOffsetSupported()
    {
        return false;
    }

    bool ETConditionedJoin::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        if ((nullptr == m_leftUnit) || (nullptr == m_rightUnit))
        {
            SE_THROW_INVALID_ARG(CONDITIONED_JOIN_FILE);
        }
        const vireo_uint16 leftCount = GetLeftColumnCount();
        const bool isLeft = in_column < leftCount;
        const vireo_uint16 unitColumn = isLeft ? in_column : static_cast<vireo_uint16>(in_column - leftCount);
        switch (m_state)
        {
            case MATCH_SLAVE:
                return (isLeft ? m_leftUnit : m_rightUnit)->RetrieveData(unitColumn, io_request);
            case SLAVE_OUTER:
                if (isLeft == m_joinAlgorithm->IsMasterJoinUnitOnLeft())
                {
                    io_request.GetSqlData()->SetNull(true);
                    return false;
                }
                return GetSlaveUnit()->RetrieveData(unitColumn, io_request);
            case MASTER_OUTER:
                if (isLeft == m_joinAlgorithm->IsMasterJoinUnitOnLeft())
                {
                    return GetMasterUnit()->RetrieveData(unitColumn, io_request);
                }
                io_request.GetSqlData()->SetNull(true);
                return false;
            default:
                SE_THROW_INVALID_OPR("RetrieveData", CONDITIONED_JOIN_FILE);
        }
    }

    bool ETConditionedJoin::MarkCell(vireo_uint16)
    {
        return false;
    }

    void ETConditionedJoin::DropUnits()
    {
        m_leftUnit->Close();
        m_rightUnit->Close();
        Initialize();
        m_state = LOAD_UNITS;
    }

    ETConditionedJoin::StepResult ETConditionedJoin::LoadUnits()
    {
        CheckAndThrowIfCanceled(m_isCanceled);
        JoinUnitPair units(nullptr, nullptr);
        if (!m_joinAlgorithm->LoadNextJoinUnit(units))
        {
            return END;
        }
        m_leftUnit = units.first;
        m_rightUnit = units.second;
        m_state = MOVE_MASTER;
        return CONTINUE;
    }

    ETConditionedJoin::StepResult ETConditionedJoin::MoveMaster()
    {
        const bool moved = m_joinAlgorithm->MoveMaster();
        NotifyCacheInvalidationListeners();
        const bool outer = m_joinAlgorithm->IsOuterRow();
        if (moved && outer)
        {
            m_state = MASTER_OUTER;
            return ROW;
        }
        if (moved)
        {
            m_state = MATCH_SLAVE;
            m_joinAlgorithm->SeekSlave();
        }
        else if (outer)
        {
            m_state = SLAVE_OUTER;
        }
        else
        {
            DropUnits();
        }
        return CONTINUE;
    }

    ETConditionedJoin::StepResult ETConditionedJoin::MatchSlave()
    {
        while (m_joinAlgorithm->MoveSlave())
        {
            NotifyCacheInvalidationListeners();
            if (m_joinCondition.IsNull() || (ET_TRUE == m_joinCondition->Evaluate()))
            {
                m_joinAlgorithm->Match();
                return ROW;
            }
        }
        m_state = MOVE_MASTER;
        return CONTINUE;
    }

    ETConditionedJoin::StepResult ETConditionedJoin::MoveSlaveOuter()
    {
        if (!m_joinAlgorithm->MoveSlave())
        {
            DropUnits();
            return CONTINUE;
        }
        VIREO_ASSERT_MSG(m_joinAlgorithm->IsOuterRow(), "%s", "m_joinAlgorithm->IsOuterRow()");
        NotifyCacheInvalidationListeners();
        return ROW;
    }

    bool ETConditionedJoin::DoMove(const ETMoveRequest& in_request)
    {
        if (RUR::RUR_DIR_NEXT != in_request.GetDirection())
        {
            SE_THROW_INVALID_ARG(CONDITIONED_JOIN_FILE);
        }
        for (;;)
        {
            StepResult step = END;
            switch (m_state)
            {
                case LOAD_UNITS:
                    step = LoadUnits();
                    break;
                case MOVE_MASTER:
                case MASTER_OUTER:
                    step = MoveMaster();
                    break;
                case MATCH_SLAVE:
                    step = MatchSlave();
                    break;
                case SLAVE_OUTER:
                    step = MoveSlaveOuter();
                    break;
                default:
                    SE_THROW_INVALID_OPR("DoMove", CONDITIONED_JOIN_FILE);
            }
            if (CONTINUE != step)
            {
                return ROW == step;
            }
        }
    }

    bool ETConditionedJoin::EnableRowWarnings()
    {
        bool enabled = EnableChildRowWarnings();
        for (const bool isLeft : { true, false })
        {
            ETRowWarningsRelation* tagged = m_joinAlgorithm->GetTaggedInput(isLeft);
            if (nullptr != tagged)
            {
                tagged->Enable();
                enabled = true;
            }
        }
        return enabled;
    }

    void ETConditionedJoin::PostRowWarnings()
    {
        if ((nullptr == m_leftUnit) || (nullptr == m_rightUnit))
        {
            return;
        }
        const bool isMasterLeft = m_joinAlgorithm->IsMasterJoinUnitOnLeft();
        switch (m_state)
        {
            case MATCH_SLAVE:
                PostUnitRowWarnings(true);
                PostUnitRowWarnings(false);
                break;
            case MASTER_OUTER:
                PostUnitRowWarnings(isMasterLeft);
                break;
            case SLAVE_OUTER:
                PostUnitRowWarnings(!isMasterLeft);
                break;
            default:
                break;
        }
    }

    void ETConditionedJoin::PostUnitRowWarnings(bool in_isLeft)
    {
        ETRowWarningsRelation* tagged = m_joinAlgorithm->GetTaggedInput(in_isLeft);
        if ((nullptr == tagged) || !tagged->IsEnabled())
        {
            return;
        }
        (in_isLeft ? m_leftUnit : m_rightUnit)->RetrieveData(tagged->GetTagColumn(), tagged->GetStoredTagRequest());
        tagged->PostStoredTag();
    }

    vireo_uint16 ETConditionedJoin::GetBookmarkSize()
    {
        return 0;
    }

    void ETConditionedJoin::GetBookmark(unsigned char*)
    {
        SE_THROW_INVALID_OPR("GetBookmark", CONDITIONED_JOIN_FILE);
    }

    bool ETConditionedJoin::GotoBookmark(const unsigned char*)
    {
        SE_THROW_INVALID_OPR("GotoBookmark", CONDITIONED_JOIN_FILE);
    }

    void ETConditionedJoin::RegisterManagerAgent(IMemManagerAgent* in_agent)
    {
        m_joinAlgorithm->RegisterManagerAgent(in_agent);
    }

    vireo_uint64 ETConditionedJoin::Assign(vireo_uint64 in_bytes)
    {
        return m_joinAlgorithm->Assign(in_bytes);
    }

    vireo_uint64 ETConditionedJoin::GetRequiredMemory() const
    {
        return m_joinAlgorithm->GetRequiredMemory();
    }

    void ETConditionedJoin::SetJoinCondition(AutoPtr<ETBooleanExpr> in_joinCondition)
    {
        // Reset keeps a pointer already held and frees the previous one
        // otherwise; the holder handed in gives it up either way.
        m_joinCondition.Reset(in_joinCondition.Relinquish());
    }

    IJoinUnit* ETConditionedJoin::GetMasterUnit() const
    {
        return m_joinAlgorithm->IsMasterJoinUnitOnLeft() ? m_leftUnit : m_rightUnit;
    }

    IJoinUnit* ETConditionedJoin::GetSlaveUnit() const
    {
        return m_joinAlgorithm->IsMasterJoinUnitOnLeft() ? m_rightUnit : m_leftUnit;
    }

    void ETConditionedJoin::Initialize()
    {
        m_leftUnit = nullptr;
        m_rightUnit = nullptr;
    }
}
}
