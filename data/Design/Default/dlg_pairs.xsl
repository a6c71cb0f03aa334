<?xml version="1.0" encoding="Windows-1251"?>
<!-- The summary of a category of the information sources: the active sources
     with what each of them loads. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="Windows-1251"/>
  <xsl:template match="/Data">
    <html>
      <head>
        <style>
          body { font-family: Tahoma, Verdana, sans-serif; font-size: 9pt; color: #333333; margin: 8px; }
          h1 { font-size: 10pt; color: #1F4E79; margin: 0 0 6px 0; }
          table { border-collapse: collapse; width: 100%; }
          td { padding: 2px 4px; border-bottom: 1px solid #E0E0E0; vertical-align: top; }
          td.value { color: #666666; }
          p.none { color: #888888; }
        </style>
      </head>
      <body>
        <xsl:for-each select="Pairs">
          <h1><xsl:value-of select="@Title"/></h1>
          <xsl:choose>
            <xsl:when test="Pair">
              <table>
                <xsl:for-each select="Pair">
                  <tr>
                    <td><xsl:value-of select="Title"/></td>
                    <td class="value"><xsl:value-of select="Value"/></td>
                  </tr>
                </xsl:for-each>
              </table>
            </xsl:when>
            <xsl:otherwise>
              <p class="none">Ни один источник не выбран.</p>
            </xsl:otherwise>
          </xsl:choose>
        </xsl:for-each>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
