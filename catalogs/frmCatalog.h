#pragma once

#include "catalogs/CatalogLayout.h"
#include "catalogs/CatalogStore.h"

#include <QHash>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>

class IPrompt;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
struct SharedServices;

// What the three catalog windows share: a form of one record, the toolbar and menus that
// move, write, add, delete, search, sort, export and print, and the focus colours. A window
// builds its own form (createForm) and then calls load().
class frmCatalog : public QMainWindow {
    Q_OBJECT
public:
    ~frmCatalog() override;

    const CatalogStore& store() const { return m_store; }
    // The control that shows a field: a QLineEdit, QComboBox or QCheckBox.
    QWidget* editor(int field) const { return m_editors.value(field); }
    QLineEdit* searchBox() const { return m_txtKey; }
    QLineEdit* currentEditBox() const { return m_current; }

    void S_ShowRecord();
    void S_WriteRecord();
    void S_NewRecord();
    void S_DeleteRecord();
    void S_Search();
    void S_Sort(int sortKey);
    void S_First();
    void S_Previous();
    void S_Next();
    void S_Last();
    void S_MakeCsv();
    void S_Print();

protected:
    frmCatalog(SharedServices& services, const CatalogLayout& layout, QWidget* parent);

    // The form under the toolbar; built once by load().
    virtual QWidget* createForm() = 0;
    // Makes the field's control visible (a page of its own on the card window).
    virtual void showFieldOf(int field) { Q_UNUSED(field); }
    // Whether a required-field message puts the focus on that field.
    virtual bool focusesRequiredField() const { return true; }
    // Opens the store and shows record 1.
    void load();

    // Builds the controls of `fields` as caption/control pairs in `columns` pairs a row, flags
    // in one row below them.
    QWidget* fieldGrid(const QList<int>& fields, int columns);
    // A one-page form: the position label at the top right over the grid of fields 0 … count-1,
    // two pairs a row.
    QWidget* singlePageForm(int fieldCount);
    QLabel* positionLabel();
    void setRightAligned(const QList<int>& fields);
    void setToolTipOf(const QList<int>& fields, const QString& tip);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* createEditor(int field);
    void watchFocus(QWidget* widget);
    void createMenus();
    void createToolBar();
    QWidget* createBottom();
    QAction* action(const QString& name, const QString& text, void (frmCatalog::*slot)());
    void fillForm(const CatalogRecord& record);
    bool formRecord(CatalogRecord& record);
    bool requiredFilled();
    void focusField(int field);
    void warn(const QString& text);
    void setPlainTitle();
    void editCommand(int command);

    SharedServices& m_services;
    IPrompt& m_prompt;
    const CatalogLayout& m_layout;
    CatalogStore m_store;
    QString m_dateTitle;
    QList<QWidget*> m_editors;
    QPointer<QLineEdit> m_current;
    QLineEdit* m_txtKey = nullptr;
    QLabel* m_lblPos = nullptr;
    QLabel* m_lblHint = nullptr;
    QList<QAction*> m_toolActions;
    QHash<QWidget*, QString> m_toolHints;
};
