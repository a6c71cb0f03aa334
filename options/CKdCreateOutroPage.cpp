/*
 * Ends the wizard by handing the gathered context to the finishing step. The page makes no choices
 * of its own: it only passes on the services that step needs, among them the exchange files, the
 * cache folder and the busy indicator.
 */
#include "options/CKdCreateOutroPage.h"

#include "options/logic/NewDatabaseFinish.h"

CKdCreateOutroPage::CKdCreateOutroPage(CreateWizardContext& context, const NewDatabaseWizardServices& services)
    : CKdCreateWizardPage(kId,
                          {"Первичная настройка базы завершена!", "Желаете ли Вы посмотреть на то, что получилось?", 40},
                          context, services)
{
}

bool CKdCreateOutroPage::OnWizardFinish()
{
    NewDatabaseFinish::Services finish;
    finish.files = services_.exchangeFiles;
    finish.cacheFolder = services_.cacheFolder;
    finish.markEncyclopedia = services_.markEncyclopedia;
    finish.setBusy = services_.setBusy;
    NewDatabaseFinish::Run(context_, finish);
    return true;
}
