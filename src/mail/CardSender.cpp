#include "mail/CardSender.h"

#include "app/ProgramState.h"
#include "mail/Tfrm_PasteCard.h"

CardSender::CardSender(const ProgramState& state, std::function<QString()> render, QWidget* owner)
    : QObject(owner)
    , m_state(state)
    , m_render(std::move(render))
    , m_owner(owner)
{
}

void CardSender::SendCard()
{
    if (!m_state.OpenCard.isOpen())
        return;
    m_render();
    ShowPasteCard();
}

void CardSender::ShowPasteCard()
{
    (new Tfrm_PasteCard(m_owner))->exec();
}
