#pragma once

#include <QDialog>

class CatalogStore;
class IPrompt;
class QCheckBox;

// Chooses the optional items of a catalog list and prints every record of the store. Made anew
// each time, so no choice carries over.
class frmCatalogPrint final : public QDialog {
    Q_OBJECT
public:
    frmCatalogPrint(IPrompt& prompt, const CatalogStore& store, QWidget* parent);

    QList<bool> options() const;
    void S_Start();

private:
    IPrompt& m_prompt;
    const CatalogStore& m_store;
    QList<QCheckBox*> m_chkPrint;
};
